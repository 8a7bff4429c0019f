// The open-file dialog for a picture on the PC: the background image and
// an application's custom icon.
#pragma once

#include <classlib/ClassLib.h>

// The chosen file's full path; empty when the dialog was cancelled.
CString ChooseImageFile(CWnd* parent, const char* title);
