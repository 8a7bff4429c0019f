// The device's RAPI service: what a PC reaches through rapi.dll. It runs
// for as long as the device does, listening on the loopback address.
//
//   rapisvc /start   stops a running service, starts a new one on a free
//                    port and prints "ready 127.0.0.1:PORT" once it listens,
//                    then "secret HEX", the new service's secret for the PC
//                    side (the caller keeps it from other users)
//   rapisvc /stop    stops the running service
//   rapisvc /serve   the service itself (what /start starts)
//   rapisvc /invoke CALL
//                    one block-mode invocation of the service's, in a
//                    process of its own, through the pipe of the call CALL
//                    (what the service starts)
#include "Invocation.h"
#include "Listener.h"
#include "ServiceControl.h"

#include <stdio.h>
#include <wchar.h>

int wmain(int argc, wchar_t **argv)
{
    if (argc == 2 && wcscmp(argv[1], L"/start") == 0) {
        rapisvc::ServiceAddress address = rapisvc::StartService();
        if (address.Port == 0) {
            fprintf(stderr, "rapisvc: the service did not start\n");
            return 1;
        }
        printf("ready 127.0.0.1:%u\nsecret %s\n", address.Port, address.Secret.c_str());
        return 0;
    }
    if (argc == 2 && wcscmp(argv[1], L"/stop") == 0)
        return rapisvc::StopRunningService() ? 0 : 1;
    if (argc == 2 && wcscmp(argv[1], L"/serve") == 0)
        return rapisvc::Serve();
    if (argc == 3 && wcscmp(argv[1], L"/invoke") == 0)
        return rapisvc::ServeInvocation(argv[2]);
    fprintf(stderr, "usage: rapisvc /start | /stop | /serve\n");
    return 2;
}
