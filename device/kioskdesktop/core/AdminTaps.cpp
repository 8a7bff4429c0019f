#include "AdminTaps.h"

bool CountTapReachesLogon(int &count)
{
    count += 1;
    if (count < AdminTapsForLogon)
        return false;
    count = 0;
    return true;
}
