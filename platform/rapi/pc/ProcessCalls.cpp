// Starting a program on the device.
#include "Session.h"

extern "C" BOOL WINAPI CeCreateProcess(LPCWSTR application, LPCWSTR commandLine,
                                       LPSECURITY_ATTRIBUTES, LPSECURITY_ATTRIBUTES, BOOL,
                                       DWORD flags, LPVOID, LPWSTR, LPSTARTUPINFOW,
                                       LPPROCESS_INFORMATION info)
{
    rapiwire::Request request;
    request.Operation = rapiwire::OpCreateProcess;
    request.Values[0] = flags;
    request.HasSecond = commandLine != nullptr;
    if (!rapipc::TextArgument(application, request.Name) ||
        (commandLine && !rapipc::TextArgument(commandLine, request.Second)))
        return FALSE;
    rapiwire::Reply reply;
    if (!rapipc::Perform(request, reply) || !reply.Result)
        return FALSE;
    if (info) {
        info->hProcess = ULongToHandle(reply.Values[0]);
        info->hThread = ULongToHandle(reply.Values[1]);
        info->dwProcessId = reply.Values[2];
        info->dwThreadId = reply.Values[3];
    }
    return TRUE;
}
