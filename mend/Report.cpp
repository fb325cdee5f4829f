/*
 * Writes the report. Each table name with a kept copy gets a dash line, then the kept copy's path
 * and last-write time, then each superseded copy, labelled old when its directory text appears in
 * the search path and inert otherwise. Every line ends in CR LF, and the stream is flushed after
 * each one.
 */
#include <string>

#include "fileobjects/FileItem.h"
#include "mend/FileBag.h"
#include "mend/FileData.h"
#include "mend/Globals.h"
#include "mend/VellFileList.h"

// The report is read on Windows: CR LF on every host, written by hand.
namespace {
const char eol[] = "\r\n";
}

std::ostream& FileData::print(std::ostream& o) const {
  if (mostRecent == nullptr) return o;
  o << "File:          " << mostRecent->asCompletePath() << " @ ";
  mostRecent->printLastWrite(o) << eol << std::flush;
  if (badFiles == nullptr) return o;
  FileBag::Cursor c(*badFiles);
  for (c.setToFirst(); c.isValid(); c.setToNext()) {
    const FileItem* copy = c.element();
    o << (copy->isFilePathIn(path) != 0 ? "Old version:   " : "Inert version: ")
      << copy->asCompletePath() << " @ ";
    copy->printLastWrite(o) << eol << std::flush;
  }
  return o;
}

std::ostream& VellFileList::print(std::ostream& o) const {
  const std::string dashes(69, '-');
  Cursor c(*this);
  for (c.setToFirst(); c.isValid(); c.setToNext()) {
    const FileData* d = c.element();
    if (d->mostRecent == nullptr) continue;
    o << dashes << eol << std::flush;
    d->print(o);
  }
  return o;
}
