/*
 * Serves HTTP over a loopback socket from one background thread, taking connections strictly one
 * after another. The constructor binds and starts the thread, which reads a request, records it,
 * asks the handler for a reply and closes the connection. A held reply blocks that thread, so
 * later clients wait until release() or destruction. The mutex guards the recorded requests and
 * the released flag, which the test's thread shares with the server's.
 */
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

/// A small HTTP/1.1 server on 127.0.0.1 (a free port) for one test: it records each request and
/// answers as the test's handler says, also slowly or not at all.
class LoopbackHttpServer {
 public:
  struct Request {
    std::string method, target, body;
  };
  struct Reply {
    int status = 200;
    std::string body;
    /// Hold the answer until release() (or the server stops): a slow or dead server.
    bool hold = false;
  };
  using Handler = std::function<Reply(const Request&)>;

  explicit LoopbackHttpServer(Handler handler) : handler_(std::move(handler)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listener_, 16);
    // The port was left at 0, so the system picked one; getsockname reads it back for url().
    socklen_t len = sizeof addr;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  ~LoopbackHttpServer() {
    // Set before release(), whose lock and notify ensure that a held reply wakes and sees it;
    // join() would otherwise hang.
    stop_ = true;
    release();
    thread_.join();
    ::close(listener_);
  }

  [[nodiscard]] std::string url(const std::string& path = "") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  [[nodiscard]] std::vector<Request> requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
  }
  /// Lets held answers go.
  void release() {
    std::lock_guard<std::mutex> lock(mutex_);
    // Stays set, so replies held after this go out at once.
    released_ = true;
    wake_.notify_all();
  }

 private:
  void serve() {
    while (!stop_) {
      pollfd p{listener_, POLLIN, 0};
      // The 20 ms timeout lets the loop notice stop_ when no client connects.
      if (::poll(&p, 1, 20) <= 0) continue;
      int client = ::accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
      handle(client);
      ::close(client);
    }
  }

  void handle(int client) {
    std::string data;
    char buffer[4096];
    size_t headerEnd = std::string::npos;
    size_t length = 0;
    while (!stop_) {
      pollfd p{client, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      data.append(buffer, size_t(n));
      if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
        const std::string key = "Content-Length:";
        size_t at = data.find(key);
        // Without this header the length stays 0 and the request counts as having no body.
        if (at != std::string::npos && at < headerEnd) length = std::stoul(data.substr(at + key.size()));
      }
      // The 4 is the blank line's "\r\n\r\n": headers ending at 60 with a length of 5 need 69
      // bytes.
      if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + length) break;
    }
    if (headerEnd == std::string::npos) return;
    Request request;
    const std::string line = data.substr(0, data.find("\r\n"));
    request.method = line.substr(0, line.find(' '));
    // For "POST /a HTTP/1.1" the spaces are at 4 and 7, giving 2 characters from 5: "/a".
    request.target = line.substr(line.find(' ') + 1, line.rfind(' ') - line.find(' ') - 1);
    request.body = data.substr(headerEnd + 4, length);
    {
      std::lock_guard<std::mutex> lock(mutex_);
      requests_.push_back(request);
    }
    // Runs on the server's thread with the mutex free, so a handler may call requests(), which
    // already includes this one.
    Reply reply = handler_(request);
    if (reply.hold) {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return released_ || stop_; });
      // On shutdown the client gets no answer, just a closed connection.
      if (stop_) return;
    }
    std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " X\r\nContent-Length: " +
                      std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n" + reply.body;
    ::send(client, out.data(), out.size(), MSG_NOSIGNAL);
  }

  Handler handler_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  bool released_ = false;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<Request> requests_;
  std::thread thread_;
};

}  // namespace testsupport
