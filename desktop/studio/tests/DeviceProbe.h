// The remote library's probe (device/remote/tests/remote_probe.cpp) as the
// PC's tests use it: put on the device, started over the link and its
// report read back through the device's C:.
#pragma once

#include <string>

// Copies the built probe to the device unless it has it already.
bool PutProbeOnDevice(const char* builtPath);

// Starts the probe with the arguments over the link's session (the
// caller's or the studio's) and waits, serving this thread's messages, at
// most ms for its report; the report's text, empty when none came.
std::string Probe(const std::wstring& arguments, const wchar_t* report, unsigned long ms);

// Waits at most ms for the end of an installation on the device: the title
// in front once the client that it starts asks ("Marivant Installation"),
// or the installer's failure ("Installation"), or whatever is in front at
// the end. Asked through the probe, not the remote library: the CAB
// installs that library, and a copy loaded to answer would keep the
// installer from writing it.
std::string WaitForInstallationEnd(unsigned long ms);
