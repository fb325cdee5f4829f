#ifndef VELL_PLATFORM_CRT_H
#define VELL_PLATFORM_CRT_H

// The C run-time services of the Windows compiler that the programs use,
// with Windows semantics on every host: drive letters, a current directory
// per drive, names compared without regard to case, a rename that never
// replaces. Kept in a namespace so that they never meet the host's own
// chdir, rename or stat.

namespace plat {

// Drive numbers: 1 is A:, 26 is Z:.
int _getdrive();
int _chdrive(int drive);  // 0 done, -1 failed

// The current directory of a drive (0: the current drive). With no buffer
// it allocates one of at least maxlen bytes that the caller frees with
// free(); null when the drive's directory cannot be read.
char* _getdcwd(int drive, char* buffer, int maxlen);

int chdir(const char* dirname);   // 0 done, -1 failed
int rename(const char* oldname, const char* newname);  // never replaces
int remove(const char* path);     // files only
int mkdir(const char* dirname);
int rmdir(const char* dirname);   // empty directories only

const unsigned short S_IFDIR_FLAG = 0x4000;

struct StatInfo {
  unsigned short st_mode;  // S_IFDIR_FLAG for a directory
  long long st_size;
};

// Wildcards never match; a drive root is a directory whenever the drive
// exists, with or without a medium.
int stat(const char* path, StatInfo* buffer);  // 0 found, -1 not

// Names compared without regard to case, as on Windows.
const char* getenv(const char* name);

int stricmp(const char* a, const char* b);

}  // namespace plat

#endif
