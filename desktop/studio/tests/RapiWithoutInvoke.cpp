// A rapi.dll that lacks one of the twelve entry points (CeRapiInvoke): the
// studio must refuse it whole. Its other names all lead here and are never
// called.
extern "C" void NotCalled() {}
