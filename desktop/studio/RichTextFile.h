// The help texts beside the studio: rich text files shown as they are.
#pragma once

#include <classlib/Controls.h>

// Shows the whole file, looked up by its bare name in the current folder, in
// the rich edit control. False when the file does not open.
bool ShowRichTextFile(CRichEditCtrl& control, const char* fileName);
