#pragma once

// A descriptor closed by a thread of its own. The last close of a file that
// lost its last name (the old content a replacement renamed over) frees
// its blocks, which for a file of a hundred megabytes takes the file system
// some 15 ms: the caller need not wait for that.
//
// Descriptors are closed in the order handed over. The thread starts as the
// file writers' threads do (fut_start_writing_thread) at the first hand-over
// and lives as long as the process, idle between them; where no thread can
// be made (or tests refuse threads) the caller closes the descriptor
// itself, as does a child made by fork (which has no such thread) and a
// caller that finds eight descriptors already waiting. A
// program that ends with descriptors still waiting leaves them to the
// system, which frees those files then.

// Hands fd over to be closed; fd < 0 is nothing.
void fut_close_behind(int fd);
