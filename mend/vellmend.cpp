// vellmend: finds the installations of the Vell interpreter on every local
// drive, reports them, and on request sets the superseded copies aside.

#include <fstream>
#include <iostream>
#include <string>

#include "fileobjects/CurrentDirectory.h"
#include "fileobjects/FileItem.h"
#include "mend/DirectoryScan.h"
#include "mend/Globals.h"
#include "mend/UndoFile.h"
#include "mend/VellFileList.h"
#include "platform/Crt.h"
#include "platform/Machine.h"
#include "platform/Strings.h"
#include "platform/WinApi.h"

namespace {

const char reportName[] = "vellmend.rpt";

// A text followed by a newline and a flush.
void ended(const std::string& text) { std::cout << text << std::endl; }

bool isBlank(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Title, then words until one is READY in any case. 0 when the input ends
// first. A word is held whole, however long, so no part of a longer word
// can pass for READY.
int confirm() {
  ended("Kestrel COBOL Vell Correction");
  ended("");
  ended("The tool will search and correct problems with multiple vell installations.");
  ended("Please disconnect all network drives before continuing. ");

  // The length test keeps a word with a NUL byte after READY out.
  std::string t;
  while (t.size() != 5 || plat::stricmp("READY", t.c_str()) != 0) {
    ended("\n\nPlease type 'READY' and then hit enter to continue");
    if (!(std::cin >> t)) return 0;
    ended("");
  }
  return 1;
}

// Scans every drive from B: to Z: whose file system is HPFS, NTFS or FAT.
void scanDrives() {
  int total = 0;
  for (char driveLetter = 'B'; driveLetter <= 'Z'; ++driveLetter) {
    const std::string letter(1, driveLetter);
    const std::string driveRoot = letter + ":\\";
    if (CurrentDirectory::isValid(driveRoot) == 0) continue;

    char driveName[1000];
    char fileSystem[100];
    plat::DWORD serialNumber, maxFileName, fileFlagAddress;
    if (!plat::GetVolumeInformationA(driveRoot.c_str(), driveName, sizeof driveName,
                                     &serialNumber, &maxFileName, &fileFlagAddress,
                                     fileSystem, sizeof fileSystem)) {
      ended("Drive " + letter + " volume information has an error");
      continue;
    }
    std::string fs = fileSystem;
    plat::upperCase(fs);
    if (fs != "HPFS" && fs != "NTFS" && fs != "FAT") {
      ended("Drive " + letter + " has a non local file system of " + fs + ".");
      continue;
    }

    ended("...Now Scanning Drive " + letter);
    if (CurrentDirectory::pushDirectory(driveRoot) == 0) {
      ended("    ...Cannot change to drive.");
      continue;
    }
    int val = recurseAndTest();
    CurrentDirectory::popDirectory();
    total += val;
    ended("    ...Found " + std::to_string(val) + " files that involve VELL.");
  }
  std::cout << "Found " << total << " that are from VELL.\n";
}

// Writes vellmend.rpt in the current directory, replacing an older one.
// 1 when every byte of it reached the file; otherwise the console says so.
int writeReport() {
  const char eol[] = "\r\n";  // the report is read on Windows
  const std::string frame(69, '=');
  std::ofstream rStream(reportName, std::ios::out | std::ios::trunc | std::ios::binary);
  if (rStream) {
    rStream << frame << eol << std::flush;
    rStream << "=                Report for files that involve Vell                 ="
            << eol << std::flush;
    if (rStream) rStream << frame << eol << std::flush;
    if (rStream) rStream << "Path=" << path << eol << std::flush;
    if (rStream) rStream << frame << eol << std::flush;
    if (rStream) vellData.print(rStream);
    if (rStream) rStream << frame << eol << std::flush;
  }
  bool written = static_cast<bool>(rStream);
  if (rStream.is_open()) {
    rStream.close();
    written = written && !rStream.fail();
  }
  if (!written)
    ended(std::string("Error:  The report file ") + reportName + " could not be written.");
  return written ? 1 : 0;
}

// One menu answer: 1 with a decimal number in the 32-bit range in sel, 0
// for anything else (what is not a number is dropped up to the next blank),
// -1 at the end of the input. What follows a number stays for the next read.
int readSelection(int& sel) {
  std::istream& in = std::cin;
  int c = in.peek();
  while (c != std::char_traits<char>::eof() && isBlank(c)) {
    in.get();
    c = in.peek();
  }
  if (c == std::char_traits<char>::eof()) return -1;

  bool negative = false;
  if (c == '+' || c == '-') {
    negative = c == '-';
    in.get();
  }
  long long value = 0;
  bool digits = false;
  bool tooLarge = false;
  for (c = in.peek(); c >= '0' && c <= '9'; c = in.peek()) {
    in.get();
    digits = true;
    if (!tooLarge) value = value * 10 + (c - '0');
    if (value > 2147483648LL) tooLarge = true;
  }
  if (!digits) {
    while (c != std::char_traits<char>::eof() && !isBlank(c)) {
      in.get();
      c = in.peek();
    }
    return 0;
  }
  if (negative) value = -value;
  if (tooLarge || value > 2147483647LL || value < -2147483648LL) return 0;
  sel = static_cast<int>(value);
  return 1;
}

void showMenu() {
  ended("\n\nPlease make a selection on how to fix your problem.");
  ended("(1) Use the VELL installation from Kestrel COBOL");
  ended("        (Recommended, but may break other programs)");
  ended("(2) Use the VELL files with the most recent date.");
  ended("(3) List the most recent files that will be use.");
  ended("(4) Exit without making an changes.");
  ended("");
  std::cout << "Please make selection (1-4): ";
}

void listKeptCopies() {
  ended("\n\nThe files that will be kept unrenamed are:");
  VellFileList::Cursor c(vellData);
  for (c.setToFirst(); c.isValid(); c.setToNext()) {
    const FileData* d = c.element();
    if (d->mostRecent == nullptr) continue;
    std::string zzz = d->mostRecent->asCompletePath();
    if (zzz.size() < 50) zzz.resize(50, ' ');
    std::cout << zzz << " @ ";
    d->mostRecent->printLastWrite(std::cout) << "\n";
  }
}

// Menu choices 1 and 2: the repair, with the undo file open around it.
int repair(int sel) {
  UndoFile file;
  if (file.create() == 0) {
    ended(std::string("Error:  The undo file ") + UndoFile::fileName + " could not be created.");
    ended("No file was renamed.");
    return -1;
  }
  undo = &file;
  int status = sel == 1 ? vellData.renameKestrelCOB() : vellData.renameMostRecent();
  // Every record was synced as it was written; closing adds nothing.
  file.close();
  undo = nullptr;
  return status;
}

void writeOutcome(int sel, int status) {
  if (sel == 4) return;
  if (status < 0) {
    ended("\n\nAn error occurred while processing.\n\nPlease undo and correct the stated errors above.");
  } else if (status == 0) {
    ended(sel == 1 ? "\n\nNO FILES WERE RENAMED.\nYou might want to try the most recent VELL to correct your problem."
                   : "\n\nNO FILES WERE RENAMED.\nYou must manually correct the problem.");
  } else {
    std::cout << "\n\n" << status << " files were renamed.\n\n";
    ended(sel == 1 ? "The Vell files from Kestrel Cobol are now being used."
                   : "The most recently dated VELL files are being used.");
  }
}

// Installation count, menu and outcome. Gives the exit status: 1 when a
// repair failed or the input ended before a final choice, else 0.
int countMenuAndOutcome(int reportWritten) {
  const std::string reportLine =
      "A report file has been generated called 'vellmend.rpt' in the current working directory.";
  unsigned int maxInst = static_cast<unsigned int>(vellData.numMultipleInstall());
  std::cout << "\n\n\n\n\n\n\n\n";
  if (maxInst == 0) {
    ended("There are no installations of VELL.\nPlease check your Kestrel COBOL installation.");
    if (reportWritten) std::cout << reportLine;
    return 0;
  }
  if (maxInst == 1) {
    ended("There is only 1 installation of VELL.  Everything should work.");
    if (reportWritten) std::cout << reportLine;
    return 0;
  }
  ended("There are approximately " + std::to_string(maxInst) +
        " installations of VELL on this system.");

  int done = 0;
  int status = 0;
  int sel = 0;
  int inputEnded = 0;
  while (!done) {
    sel = 0;
    showMenu();
    int got = readSelection(sel);
    if (got < 0) {
      ended("\n\nThe input ended without a selection.  No changes were made.");
      inputEnded = 1;
      break;
    }
    if (sel == 1 || sel == 2) {
      status = repair(sel);
      done = 1;
    } else if (sel == 3) {
      listKeptCopies();
      done = 0;
    } else if (sel == 4) {
      ended("\n\nNo changes were made.");
      done = 1;
    } else {
      ended("\n\nPlease make a valid selection.");
      done = 0;
    }
  }
  if (!inputEnded) writeOutcome(sel, status);

  if (reportWritten)
    ended("\n\nA report file was generated named vellmend.rpt in the current directory.");
  if (status > 0)
    ended("An undo file was generated named vellmend.und in the current directory.");
  ended("");
  return status < 0 || inputEnded ? 1 : 0;
}

}  // namespace

int main() {
  if (!plat::startMachine(std::cerr)) return 2;

  const char* p = plat::getenv("path");
  path = p != nullptr ? p : "";
  plat::upperCase(path);

  if (confirm() == 0) {
    ended("\n\nNo READY was typed before the input ended.  Nothing was scanned or changed.");
    return 1;
  }
  const std::string curDir = CurrentDirectory::workingDirectory("");
  scanDrives();
  CurrentDirectory::changeDirectory(curDir);

  int reportWritten = writeReport();
  int status = countMenuAndOutcome(reportWritten);
  return reportWritten ? status : 1;
}
