/*
 * Defines the three globals shared by the scan, the repairs and the report.
 */
#include "mend/Globals.h"

#include "mend/UndoFile.h"

std::string path;
VellFileList& vellData = *new VellFileList;
UndoFile* undo = nullptr;
