#pragma once

namespace rt {

// Trials of a failing disk for the shipped program, asked for through the
// environment, so that tests can run the real game on a save that stops
// taking writes, or die at a chosen write, without root or a small disk:
//
//   CROWDRUN_SAVE_WRITES_FAIL_WHILE=FILE  while FILE exists, every write to a
//                                         save database fails as on a full disk
//   CROWDRUN_SAVE_KILL_AT_WRITE=N         the process is killed (SIGKILL) just
//                                         before its N-th write to a database
//
// With neither set nothing changes. The faults sit under SQLite, at the file
// writes themselves, so everything above meets them as it would a real disk.
class DiskFaults {
public:
    // Before the first database is opened.
    static void InstallFromEnvironment();
};

}  // namespace rt
