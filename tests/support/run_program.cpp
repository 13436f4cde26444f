// SPDX-License-Identifier: MIT
#include "tests/support/run_program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/support/scratch_folder.h"

// Starts a child process, waits for it to end and returns its exit code with everything it
// printed. The child's two output streams are redirected into a scratch folder that lives until
// both files have been read back. `run_toydeck` goes through the same path, with a shell in front
// to split its words.
extern char** environ;

namespace toydeck::test_support {

RunResult run(const std::vector<std::string>& argv, const std::filesystem::path& folder) {
  // What it prints goes to files, not pipes: a program that fills a pipe nobody reads yet would
  // wait for ever.
  const ScratchFolder streams;
  const std::filesystem::path out = streams / "out", err = streams / "err";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);

  std::vector<char*> args;
  // The pointers refer to the caller's strings, which outlive the spawn; `argv` must hold at least
  // the program name.
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  pid_t child = 0;
  const int spawned = posix_spawnp(&child, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  RunResult result;
  // `posix_spawnp` returns its error directly; `exit_code` keeps its initial -1.
  if (spawned != 0) {
    result.err = "cannot start " + argv[0];
    return result;
  }
  int status = 0;
  // Waiting first ensures the child has finished writing before the files are read.
  waitpid(child, &status, 0);
  result.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = read_file(out);
  result.err = read_file(err);
  return result;
}

RunResult run_toydeck(const std::string& args) {
  return run({"/bin/sh", "-c", std::string(TOYDECK_EXE) + " " + args});
}

}  // namespace toydeck::test_support
