// The PC's remote API to a connected device: the twelve calls of rapi.dll,
// the library that PC programs load by name to reach the device. Here the
// device is the simulated one, reached over a loopback TCP connection to
// the RAPI service of its prefix, at the port and with the secret that the
// device's latest start wrote (MV_RAPI_DEVICE_FILES names the files; the
// Wine runner sets it for the PC).
//
// Device paths have the device's form ("\windows\farctl.dll"); a bare name
// lies at the device's root. Handles are the device's: a PC program passes
// them back to these calls only. One session per process, shared by its
// threads: calls are carried out one at a time.
#ifndef RAPI_RAPI_H
#define RAPI_RAPI_H

#include <windows.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// The record of CeRapiInitEx in the device platform's 32-bit layout
// (12 bytes): the event handle travels as a 32-bit value.
typedef struct RAPIINIT {
    uint32_t cbSize;     // 12
    uint32_t heRapiInit; // set when the connection attempt has ended
    int32_t hrRapiInit;  // its result, valid once the event is set
} RAPIINIT;
#ifdef __cplusplus
static_assert(sizeof(RAPIINIT) == 12, "RAPIINIT keeps the device platform's 12 bytes");
#endif

// The stream of stream-mode invocation, which this link does not offer.
typedef struct IRAPIStream IRAPIStream;

// Results of the session calls.
#define CERAPI_E_ALREADYINITIALIZED ((HRESULT)0x80041001L)
// A connection that the device or the link dropped: the HRESULT of a
// connection reset by the peer.
#define RAPI_E_CONNECTION_DROPPED ((HRESULT)0x80072746L)

// Starts connecting and returns at once: S_OK, E_INVALIDARG for a missing
// record or a cbSize other than 12, CERAPI_E_ALREADYINITIALIZED while a
// session exists. The attempt keeps trying until the device answers, so a
// device that comes up later is still reached; the caller's wait on the
// record's event is the limit, and CeRapiUninit ends the attempt. The event
// is set once the attempt has ended, with hrRapiInit S_OK (or the failure
// when this PC cannot connect at all). The record must stay valid until
// then or until CeRapiUninit.
HRESULT WINAPI CeRapiInitEx(RAPIINIT *init);
// Ends the session (a connection attempt still running included) and
// closes the record's event. Calls still running on other threads fail.
HRESULT WINAPI CeRapiUninit(void);

// The device's file calls. Failures: INVALID_HANDLE_VALUE, FALSE or
// 0xFFFFFFFF, with the device's error from CeGetLastError (the link's own
// error when the connection failed).
HANDLE WINAPI CeCreateFile(LPCWSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                           DWORD creation, DWORD flagsAndAttributes, HANDLE templateFile);
BOOL WINAPI CeReadFile(HANDLE file, LPVOID buffer, DWORD toRead, LPDWORD read,
                       LPOVERLAPPED overlapped);
BOOL WINAPI CeWriteFile(HANDLE file, LPCVOID buffer, DWORD toWrite, LPDWORD written,
                        LPOVERLAPPED overlapped);
DWORD WINAPI CeGetFileSize(HANDLE file, LPDWORD sizeHigh);
DWORD WINAPI CeGetFileAttributes(LPCWSTR name);
BOOL WINAPI CeDeleteFile(LPCWSTR name);
BOOL WINAPI CeCloseHandle(HANDLE handle);

// Starts a device program: the command line is the program's parameters;
// a program named without a folder is found in "\windows". Security
// attributes, inheritance, environment, folder and start-up information
// are not used on the device. The handles filled in are the device's.
BOOL WINAPI CeCreateProcess(LPCWSTR application, LPCWSTR commandLine,
                            LPSECURITY_ATTRIBUTES process, LPSECURITY_ATTRIBUTES thread,
                            BOOL inherit, DWORD flags, LPVOID environment, LPWSTR directory,
                            LPSTARTUPINFOW startup, LPPROCESS_INFORMATION info);

// The device's error of the last call on this thread.
DWORD WINAPI CeGetLastError(void);

// Block-mode invocation: loads `library` on the device ("farctl" is
// "\windows\farctl.dll"), calls `function` with a copy of the input, and
// returns the function's HRESULT. The caller keeps its input block. The
// output block, when the function returns one, is allocated here with
// LocalAlloc and freed by the caller with LocalFree; without one the
// output is NULL and its size 0. Stream mode (a stream pointer given) is
// refused with E_NOTIMPL. A failed connection gives RAPI_E_CONNECTION_DROPPED
// (or the link's error as an HRESULT); a library or function that the
// device does not have, the device's error as an HRESULT.
HRESULT WINAPI CeRapiInvoke(LPCWSTR library, LPCWSTR function, DWORD inputSize, BYTE *input,
                            DWORD *outputSize, BYTE **output, IRAPIStream **stream,
                            DWORD reserved);

// The record's event as a handle of this process.
static inline HANDLE RapiInitEvent(const RAPIINIT *init)
{
    return ULongToHandle(init->heRapiInit);
}

// The entry points as a program that binds them by name sees them.
typedef HRESULT(WINAPI *CeRapiInitExProc)(RAPIINIT *);
typedef HRESULT(WINAPI *CeRapiUninitProc)(void);
typedef HANDLE(WINAPI *CeCreateFileProc)(LPCWSTR, DWORD, DWORD, LPSECURITY_ATTRIBUTES, DWORD,
                                         DWORD, HANDLE);
typedef BOOL(WINAPI *CeReadFileProc)(HANDLE, LPVOID, DWORD, LPDWORD, LPOVERLAPPED);
typedef BOOL(WINAPI *CeWriteFileProc)(HANDLE, LPCVOID, DWORD, LPDWORD, LPOVERLAPPED);
typedef DWORD(WINAPI *CeGetFileSizeProc)(HANDLE, LPDWORD);
typedef DWORD(WINAPI *CeGetFileAttributesProc)(LPCWSTR);
typedef BOOL(WINAPI *CeDeleteFileProc)(LPCWSTR);
typedef BOOL(WINAPI *CeCloseHandleProc)(HANDLE);
typedef BOOL(WINAPI *CeCreateProcessProc)(LPCWSTR, LPCWSTR, LPSECURITY_ATTRIBUTES,
                                          LPSECURITY_ATTRIBUTES, BOOL, DWORD, LPVOID, LPWSTR,
                                          LPSTARTUPINFOW, LPPROCESS_INFORMATION);
typedef DWORD(WINAPI *CeGetLastErrorProc)(void);
typedef HRESULT(WINAPI *CeRapiInvokeProc)(LPCWSTR, LPCWSTR, DWORD, BYTE *, DWORD *, BYTE **,
                                          IRAPIStream **, DWORD);

#ifdef __cplusplus
}
#endif

#endif
