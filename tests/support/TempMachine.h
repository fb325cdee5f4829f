#ifndef VELL_TESTS_SUPPORT_TEMPMACHINE_H
#define VELL_TESTS_SUPPORT_TEMPMACHINE_H

// A throw-away emulated Windows machine for tests: a fresh temporary folder
// (removed with everything in it at the end), drive folders, files and
// folders inside it, and a machine file that plat::startMachine reads.
//
//   vtest::TempMachine m;
//   m.addDrive('C');                       // folder <root>/c, "drive C: c"
//   m.makeFile("c/TOOLS/VELL.DLL", "x", 1000000000LL * 1700000000);
//   m.set("path", "C:\\TOOLS");
//   ASSERT_EQ("", m.start());              // "" or startMachine's message
//
// Relative names ("c/TOOLS/VELL.DLL") are host paths under root(), with '/'.

#include <string>
#include <vector>

namespace vtest {

class TempMachine {
 public:
  TempMachine();
  ~TempMachine();
  TempMachine(const TempMachine&) = delete;
  TempMachine& operator=(const TempMachine&) = delete;

  // The temporary folder and a host path inside it.
  const std::string& root() const { return root_; }
  std::string hostPath(const std::string& rel) const;

  // Creates the drive's folder (default: the lower-case letter) and adds
  // "drive L: folder [options]", e.g. options "fs=FAT label=\"OLD DATA\"".
  // Gives the folder's host path.
  std::string addDrive(char letter, const std::string& folder = "",
                       const std::string& options = "");
  void addNoMedium(char letter);                            // "drive L: -"
  void set(const std::string& name, const std::string& value);  // "set N=V"
  void addLine(const std::string& line);                    // any line, verbatim

  // Folders and files under root(); missing parents are made. mtimeNs is
  // the last-write time in nanoseconds since 1970-01-01 UTC (-1: leave it).
  std::string makeDir(const std::string& rel);
  std::string makeFile(const std::string& rel, const std::string& content = "",
                       long long mtimeNs = -1);
  void setMtime(const std::string& rel, long long mtimeNs);
  void setReadOnly(const std::string& rel);   // takes away every write bit
  void makeLink(const std::string& target, const std::string& rel);  // symlink

  bool exists(const std::string& rel) const;   // without following a link
  bool isDir(const std::string& rel) const;
  std::string readFile(const std::string& rel) const;
  long long mtimeNs(const std::string& rel) const;
  // Names in a folder under root(), sorted, without "." and "..".
  std::vector<std::string> list(const std::string& rel) const;

  // Writes the machine file (<root>/machine.txt) and gives its path.
  std::string writeMachineFile();
  // Writes the machine file, points VELL_MACHINE at it and calls
  // plat::startMachine: "" when it succeeds, else what it wrote.
  std::string start();

  // Changes the host's working directory (restored at the end).
  void hostChdir(const std::string& rel);

 private:
  std::string root_;
  std::vector<std::string> lines_;
  bool hadMachineVar_ = false;
  std::string oldMachineVar_;
  std::string oldCwd_;
};

}  // namespace vtest

#endif
