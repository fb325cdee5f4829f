/*
 * Implements the undo file as thin calls on a SyncedFile, turning each result into 1 or 0; a
 * record is the two paths written in a single call.
 */
#include "mend/UndoFile.h"

const char UndoFile::fileName[] = "vellmend.und";

int UndoFile::create() { return file_.create(fileName) ? 1 : 0; }

int UndoFile::writeRecord(const std::string& before, const std::string& after) {
  return file_.writeLines({before, after}) ? 1 : 0;
}

int UndoFile::dropLastRecord() { return file_.dropLastLines() ? 1 : 0; }

int UndoFile::close() { return file_.close() ? 1 : 0; }
