/*
 * Declares the static-only interface for directory state and path operations. Push and pop share
 * the saved directory stack, and insideDirectory and availableDrives hand out new FileLists that
 * the caller must free.
 */
#ifndef VELL_FILEOBJECTS_CURRENTDIRECTORY_H
#define VELL_FILEOBJECTS_CURRENTDIRECTORY_H

#include <string>
#include <vector>

class FileItem;
class FileList;

// The process's current drive and directory, the directory stack, listings
// and single-path file operations. Results only: nothing is printed.
class CurrentDirectory {
 public:
  CurrentDirectory() = delete;

  static std::string workingDirectory(const std::string& s);
  static std::string workingDrive();
  static int changeDrive(const std::string& s);
  static int changeDirectory(const std::string& s);
  static int changeDirectory(const FileItem& s);
  static int pushDirectory(const std::string& s);
  static int pushDirectory(const FileItem& s);
  static int popDirectory();

  static FileList* insideDirectory(const std::string& search);
  static FileList* availableDrives();

  // Gives 0 when the path cannot be stat'ed, 2 for a directory and 1 for anything else; isFile and
  // isDirectory test for those two values.
  static int isValid(const std::string& s);
  static int isFile(const std::string& s);
  static int isDirectory(const std::string& s);
  static int renameFile(const std::string& src, const std::string& dest);
  static int deleteFile(const std::string& s);
  static int copyFile(const std::string& src, const std::string& dest);
  static int removeDirectory(int all);
  static int removeDirectory(const std::string& s, int all);
  static int removeDirectory(const FileItem& s, int all);
  static int makeDirectory(const std::string& s);

 private:
  // Directories saved by pushDirectory, most recent last. popDirectory changes back to the last
  // one and removes it only when that change succeeds.
  static std::vector<std::string> directoryStack;
};

#endif
