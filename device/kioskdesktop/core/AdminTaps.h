// Counting taps on empty places of the desktop: every fifth one within one
// activation of the window asks the lockdown client for the admin logon.
#ifndef ADMIN_TAPS_H
#define ADMIN_TAPS_H

const int AdminTapsForLogon = 5;

// Counts one tap; true when it is the fifth, and the count starts again.
bool CountTapReachesLogon(int &count);

#endif
