#ifndef VELL_MEND_GLOBALS_H
#define VELL_MEND_GLOBALS_H

#include <string>

#include "mend/VellFileList.h"

class UndoFile;

// The executable search path in upper case; empty until main reads it.
extern std::string path;

// The one table. Built before main and never destroyed: its entries and
// the copies they hold are never freed, so they stay reachable to the end.
extern VellFileList& vellData;

// The undo file while a repair runs; null at every other time.
extern UndoFile* undo;

#endif
