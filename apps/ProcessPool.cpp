/*
 * Spreads numbered jobs over forked processes and gathers their one-line answers. Each worker has
 * two pipes: the caller writes a job index down one, and serve sends back the index, a tab and the
 * answer on the other. ProcessPool::run polls the busy workers and gives each a new index as soon
 * as it answers, until the jobs run out, the callback says stop or the deadline passes. It then
 * closes the pipes, reaps every worker and restores the caller's SIGPIPE handling.
 */
#include "apps/ProcessPool.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <thread>

namespace {

// The caller's view of one process. A descriptor of -1 is closed, and pending holds received bytes
// that do not yet end in a newline.
struct Worker {
  pid_t pid = -1;
  int toChild = -1, fromChild = -1;
  // The job it is running; -1 when idle.
  long busy = -1;
  std::string pending;
};

// A pipe may accept part of the text, so writing goes on from where it stopped. False means the
// other end could not be reached.
bool writeAll(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

/// A worker's loop: read job indices one a line, answer "index<TAB>answer" one a line.
[[noreturn]] void serve(int in, int out, const std::function<std::string(size_t)>& job) {
  std::string buffer;
  char chunk[256];
  for (;;) {
    size_t nl;
    while ((nl = buffer.find('\n')) == std::string::npos) {
      ssize_t n = ::read(in, chunk, sizeof chunk);
      // End of input is the normal way to finish. _exit skips the exit handlers and stream buffers
      // copied from the caller, which must run once, in the caller.
      if (n <= 0) _exit(0);
      buffer.append(chunk, static_cast<size_t>(n));
    }
    size_t index = std::stoul(buffer.substr(0, nl));
    buffer.erase(0, nl + 1);
    std::string answer = job(index);
    // A newline ends an answer on the pipe, so one inside the text would be read as the start of
    // another.
    std::replace(answer.begin(), answer.end(), '\n', ' ');
    if (!writeAll(out, std::to_string(index) + "\t" + answer + "\n")) _exit(1);
  }
}

}  // namespace

// hardware_concurrency may return 0 when the count is unknown.
int machineWorkers() { return static_cast<int>(std::max(1u, std::thread::hardware_concurrency())); }

std::vector<std::optional<std::string>> ProcessPool::run(size_t count, const std::function<std::string(size_t)>& job,
                                                         const std::function<bool(size_t, const std::string&)>& onAnswer) {
  std::vector<std::optional<std::string>> answers(count);
  if (count == 0) return answers;
  // Output still buffered at the fork would be copied into each child and could be printed twice.
  std::fflush(nullptr);
  // A worker that dies must not end the caller when it writes to it.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction previous {};
  sigaction(SIGPIPE, &ignore, &previous);

  // No more workers than jobs: 8 workers for 3 jobs become 3, and a setting of 0 becomes 1.
  std::vector<Worker> pool(static_cast<size_t>(std::clamp<long>(workers, 1, static_cast<long>(count))));
  for (Worker& w : pool) {
    int down[2], up[2];
    if (pipe(down) != 0) break;
    if (pipe(up) != 0) {
      close(down[0]);
      close(down[1]);
      break;
    }
    pid_t pid = fork();
    if (pid == 0) {
      close(down[1]);
      close(up[0]);
      // Earlier workers' pipes belong to the caller.
      for (Worker& other : pool) {
        // If this child kept a copy of another worker's input pipe, closing it in the caller would
        // not end that worker, and the final waitpid would hang.
        if (other.pid > 0) {
          close(other.toChild);
          close(other.fromChild);
        }
      }
      serve(down[0], up[1], job);
    }
    // With its own copy of the write end closed, the caller sees end of file when the worker dies.
    close(down[0]);
    close(up[1]);
    if (pid < 0) {
      close(down[1]);
      close(up[0]);
      break;
    }
    w.pid = pid;
    w.toChild = down[1];
    w.fromChild = up[0];
  }
  pool.erase(std::remove_if(pool.begin(), pool.end(), [](const Worker& w) { return w.pid <= 0; }), pool.end());
  if (pool.empty()) {
    // No process could be made: run the jobs here, in order.
    for (size_t i = 0; i < count; ++i) {
      // Here the deadline is checked between jobs; a running one is not cut short.
      if (deadline && std::chrono::steady_clock::now() >= *deadline) break;
      answers[i] = job(i);
      if (onAnswer && !onAnswer(i, *answers[i])) break;
    }
    sigaction(SIGPIPE, &previous, nullptr);
    return answers;
  }

  size_t next = 0;
  bool stop = false;
  auto handOut = [&](Worker& w) {
    if (stop || next >= count || w.toChild < 0) return;
    w.busy = static_cast<long>(next);
    // next moves on only after a successful write, so a job that could not be sent stays available
    // for another worker.
    if (!writeAll(w.toChild, std::to_string(next) + "\n")) {
      w.busy = -1;
      return;
    }
    ++next;
  };
  for (Worker& w : pool) handOut(w);
  for (;;) {
    std::vector<pollfd> fds;
    std::vector<Worker*> owners;
    for (Worker& w : pool) {
      if (w.busy >= 0 && w.fromChild >= 0) {
        fds.push_back({w.fromChild, POLLIN, 0});
        owners.push_back(&w);
      }
    }
    if (fds.empty()) break;
    int timeoutMs = 1000;
    if (deadline) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) break;
      // Waits for the time left but at most a second: 2500 ms left waits 1000, 300 ms left waits
      // 300.
      timeoutMs = static_cast<int>(std::min<long long>(left.count(), 1000));
    }
    if (poll(fds.data(), fds.size(), timeoutMs) < 0) break;
    for (size_t k = 0; k < fds.size(); ++k) {
      if (!(fds[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      Worker& w = *owners[k];
      char chunk[4096];
      ssize_t n = ::read(w.fromChild, chunk, sizeof chunk);
      if (n <= 0) {
        // The worker died on its job: that job has no answer, the others go on elsewhere.
        close(w.fromChild);
        close(w.toChild);
        w.fromChild = w.toChild = -1;
        // With both pipes at -1 this worker is neither polled nor given work again; it is reaped
        // at the end.
        w.busy = -1;
        continue;
      }
      w.pending.append(chunk, static_cast<size_t>(n));
      size_t nl;
      while ((nl = w.pending.find('\n')) != std::string::npos) {
        std::string line = w.pending.substr(0, nl);
        w.pending.erase(0, nl + 1);
        // Splits at the first tab, so "7", a tab and "ok" store "ok" for job 7, and later tabs
        // stay in the answer.
        size_t tab = line.find('\t');
        size_t index = std::stoul(line.substr(0, tab));
        if (index < count) {
          answers[index] = tab == std::string::npos ? std::string() : line.substr(tab + 1);
          // Stopping blocks new jobs; those already running are still awaited and their answers
          // kept.
          if (onAnswer && !onAnswer(index, *answers[index])) stop = true;
        }
        w.busy = -1;
        handOut(w);
      }
    }
  }
  for (Worker& w : pool) {
    if (w.toChild >= 0) close(w.toChild);
    if (w.fromChild >= 0) close(w.fromChild);
    // Closing its input ends an idle worker; one still busy past the deadline is stopped.
    if (w.busy >= 0) kill(w.pid, SIGKILL);
    waitpid(w.pid, nullptr, 0);
  }
  sigaction(SIGPIPE, &previous, nullptr);
  return answers;
}
