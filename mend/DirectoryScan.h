#ifndef VELL_MEND_DIRECTORYSCAN_H
#define VELL_MEND_DIRECTORYSCAN_H

// Offers every file in the current directory and below to vellData; gives
// the number of interpreter files found. The current directory and the
// directory stack are as they were when it returns.
int recurseAndTest();

#endif
