// The client's log lines, from any of its threads. Each line is stamped as
// it is logged and written by a thread of its own, so that the threads that
// log (the keyboard hook's, the monitor, the taskbar procedure) never wait
// on the file, nor on another program that holds it open.
#ifndef CLIENT_LOG_H
#define CLIENT_LOG_H

// Formats into a buffer of its own (at most 259 characters of message), so
// that lines of two threads never mix.
void ClientLog(const char *format, ...);
// A line already formatted, of any length.
void ClientLogLine(const char *line);
// Writes the lines still waiting, within a bound, and ends the writer; a
// line logged after that is written by its caller. The program's end.
void EndClientLog();

#endif
