#ifndef VELL_REVERT_UNDOREADER_H
#define VELL_REVERT_UNDOREADER_H

#include <istream>
#include <string>

// One record of an undo file: the path a file had before the repair renamed
// it, and the path it bears now.
struct UndoRecord {
  std::string orig;
  std::string mod;
};

// Reads an undo file line by line. The stream should be opened in binary
// mode: the reader drops the carriage return of a CR LF line end itself, so
// files with LF and with CR LF line ends read the same on every host.
class UndoReader {
 public:
  enum class Step {
    Record,      // both lines read (line 2 may be empty when the file ends)
    End,         // no further record
    Incomplete,  // the file ends with a line 1 that has no line feed, or
                 // a read error cut the record short
  };

  explicit UndoReader(std::istream& in);

  // The next record, read in step with the file: line 1, then line 2.
  Step next(UndoRecord& record);

  // One line of any length without its line end. A read that runs out of
  // data (no line feed behind the text) leaves atEnd() true; one that stops
  // at a line feed never does, even when nothing follows it.
  std::string readLine();

  bool atEnd() const { return atEnd_; }

  // The stream failed while reading; its data counts as ended there.
  bool failed() const { return failed_; }

 private:
  std::istream& in_;
  bool atEnd_ = false;
  bool failed_ = false;
};

#endif
