#ifndef VELL_PLATFORM_READENV_H
#define VELL_PLATFORM_READENV_H

// Stand-in for the COBOL product's environment library. Answers
// ("KESTRELPATH", "COMMON") with the installation directory from the
// machine's environment variable KESTRELPATH; null when there is none or
// for any other question.
const char* readenv(const char* name, const char* section);

#endif
