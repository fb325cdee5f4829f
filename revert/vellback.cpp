// vellback: renames the files that a repair of vellmend set aside back to
// their former names, as the undo file named on the command line records.

#include <fstream>
#include <iostream>
#include <string>

#include "fileobjects/CurrentDirectory.h"
#include "platform/Machine.h"
#include "revert/UndoReader.h"

namespace {

// Every message is flushed as it ends, so that the console shows how far the
// replay got even when the program is stopped.
void end() { std::cout << "\n" << std::flush; }

}  // namespace

int main(int argc, char* argv[]) {
  if (!plat::startMachine(std::cerr)) return 2;

  std::cout << "Kestrel COBOL Vell Undo";
  end();

  if (argc != 2) {
    std::cout << "\n\nPlease specify the name of the undo file.";
    end();
    return 2;
  }

  const char* filename = argv[1];
  std::ifstream input(filename, std::ios::binary);
  // Some hosts open a folder for reading; only the first read tells.
  if (!input.is_open() || (input.peek(), input.bad())) {
    std::cout << "\n\nCannot open file " << filename;
    end();
    return 1;
  }

  UndoReader reader(input);
  UndoRecord record;
  int count = 0;
  bool allUndone = true;
  for (;;) {
    const UndoReader::Step step = reader.next(record);
    if (step == UndoReader::Step::End) break;
    if (step == UndoReader::Step::Incomplete) {
      std::cout << "\n\nMissing an undo at the end.  " << filename
                << " file may be corrupted.";
      end();
      return 1;
    }
    if (CurrentDirectory::renameFile(record.mod, record.orig)) {
      ++count;
    } else {
      std::cout << "  Error:  cannot undo file " << record.mod << " back to "
                << record.orig;
      end();
      allUndone = false;
    }
  }

  std::cout << "Undo is complete.  Undid " << count << " files.";
  end();
  return allUndone ? 0 : 1;
}
