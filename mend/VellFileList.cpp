/*
 * Fills the table with the fixed interpreter file names. It also supplies the key function the
 * table sorts them by, which is the name itself.
 */
#include "mend/VellFileList.h"

const std::string& key(FileData* const& d) { return *d; }

namespace {

struct Row {
  const char* name;
  int inSys;
};

// The three names with 1 may also belong in the Windows system directory.
const Row rows[] = {
    {"VLFORMS.CLS", 0},  {"VLFORMS.DLL", 0}, {"VELL.DLL", 1},     {"VELL.EXE", 0},
    {"VELL.IMG", 0},     {"VELLAPI.DLL", 1}, {"VELLC.EXE", 0},    {"VELLW.EXE", 0},
    {"VLSHELL.VLS", 0},  {"VELLUTL.DLL", 0}, {"VLAPISRV.EXE", 1}, {"VLCMD32.DLL", 0},
    {"VLPIPE.EXE", 0},   {"VLNET.DLL", 0},   {"VLHOST.EXE", 0},   {"VLWIN.DLL", 0},
    {"VLWINOBJ.CLS", 0}, {"VLXFER.DLL", 0},
};

}  // namespace

VellFileList::VellFileList() : KeySortedSet(100) {
  for (const Row& row : rows) {
    std::string name(row.name);
    // Rows with inSys 1 use the two-argument constructor; the others keep the default inSys of 0.
    add(row.inSys ? new FileData(name, 1) : new FileData(name));
  }
}
