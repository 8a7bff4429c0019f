// The desktop class library: everything a program written against it uses.
#pragma once

#include <classlib/Application.h>
#include <classlib/CommonDialogs.h>
#include <classlib/Controls.h>
#include <classlib/Dialog.h>
#include <classlib/FileArchive.h>
#include <classlib/FileFind.h>
#include <classlib/Gdi.h>
#include <classlib/ImageList.h>
#include <classlib/ListControls.h>
#include <classlib/StringClass.h>
#include <classlib/Thread.h>
#include <classlib/Window.h>
