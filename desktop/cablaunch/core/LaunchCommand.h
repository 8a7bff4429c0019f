// The texts the installation launcher builds: the installation
// description's path beside the launcher and the application manager's
// command line, each in a buffer of 260 bytes. A text that would not fit is
// refused rather than cut, since a cut path names another file. Pure:
// compiles on the host too.
#ifndef LAUNCHCOMMAND_H
#define LAUNCHCOMMAND_H

#include <stddef.h>

const size_t kLaunchTextCapacity = 260;

// A registry text value as read into `buffer` (`bytesRead` bytes of
// `capacity`): true when it ends within the buffer, terminated there;
// false when it fills the buffer without a terminator.
bool TerminateRegistryText(char *buffer, size_t capacity, size_t bytesRead);

// The launcher's folder (its own path cut at the last backslash), a
// backslash and the argument.
bool DescriptionPath(const char *launcherPath, const char *argument, char *path,
                     size_t capacity);

// "\"manager\" \"description\"". A path with a double quote, or ending in a
// backslash (which would escape its closing quote), is refused: it would end
// its quotes early and add arguments to the manager's command line.
bool LaunchCommandLine(const char *manager, const char *description, char *line,
                       size_t capacity);

#endif
