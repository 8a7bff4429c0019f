// The settings reader and writer rely on TinyXML's own string class; a build
// with the standard-library option would change every accessor it uses.
#include "tinyxml.h"
#ifdef TIXML_USE_STL
#error "TinyXML must be built without TIXML_USE_STL"
#endif
