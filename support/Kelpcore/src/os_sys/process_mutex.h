// Locks between processes, for code that prefers plain calls to the lock classes. A lock is
// released when its holder dies. Unless they say otherwise, the functions return 1 for success and
// 0 for failure.
#pragma once

extern "C" {

// On a System V semaphore, which also excludes threads.

// The identifier of the set of `keyFile`, or -1. A new set starts free; an old one is not changed.
int initialize_mutex_sem(const char* keyFile);

// Removes the set and returns 0.
int finalize_mutex_sem(int id);

int require_mutex_sem(int id);

// There is no shared mode: readers exclude one another.
int require_read_mutex_sem(int id);
int try_require_mutex_sem(int id);
int release_mutex_sem(int id);

// Whether any process has taken or released the lock yet.
int testing_mutex_sem(int id);

// 0, an error number, or -1 for a negative identifier.
int wait_mutex_sem(int id, bool noWait);
int post_mutex_sem(int id);

// On a record lock, which all threads of a process hold together.

// The descriptor of a new lock file; -1 when there is one already.
int initialize_mutex(const char* lockFile);

// Leaves the file.
int finalize_mutex(int fd);

int require_mutex(int fd);
int try_require_mutex(int fd);
int require_mutex_read(int fd);
int release_mutex(int fd);
}
