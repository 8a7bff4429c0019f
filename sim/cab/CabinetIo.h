// The file callbacks that the cabinet library calls: paths arrive as the
// UTF-8 bytes this code handed it and are opened as UTF-16 names.
#ifndef CAB_CABINETIO_H
#define CAB_CABINETIO_H

#include <stdint.h>

namespace cab {

intptr_t IoOpen(const char *utf8Path, int flags, int mode);
unsigned IoRead(intptr_t file, void *buffer, unsigned size);
unsigned IoWrite(intptr_t file, const void *buffer, unsigned size);
int IoClose(intptr_t file);
long IoSeek(intptr_t file, long distance, int origin);
void *IoAlloc(unsigned long size);
void IoFree(void *block);

}  // namespace cab

#endif
