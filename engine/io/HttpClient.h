#pragma once
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ink {

struct HttpResponse {
  /// HTTP status, 0 when no answer came.
  long status = 0;
  std::string body;
  /// Transport error text (time-out, refused, ...); empty when an answer came.
  std::string error;
  /// An answer with a 2xx status.
  [[nodiscard]] bool ok() const { return error.empty() && status >= 200 && status < 300; }
  /// The error text, or "HTTP <status>" for an answer that is not 2xx; empty when ok().
  [[nodiscard]] std::string failure() const;
};

/// HTTP requests on libcurl's multi interface: starting one and poll() never wait for the network,
/// so a game can poll once a frame. Callbacks run inside poll(), on the polling thread.
class HttpClient {
 public:
  using Form = std::vector<std::pair<std::string, std::string>>;
  using Done = std::function<void(const HttpResponse&)>;

  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  /// Starts a POST of `form` (url-encoded) to `url`, given up after `timeout`; returns its id.
  uint64_t post(const std::string& url, const Form& form, std::chrono::milliseconds timeout, Done done);
  /// Drops a request; its callback never runs.
  void cancel(uint64_t id);
  /// Moves every request on as far as it can without waiting and runs the callbacks of finished ones.
  void poll();
  [[nodiscard]] size_t pending() const { return requests_.size(); }

  /// RFC 3986 percent-encoding: everything but letters, digits and -._~ is escaped.
  [[nodiscard]] static std::string escape(std::string_view text);
  /// "a=1&b=2" with every key and value escaped.
  [[nodiscard]] static std::string encodeForm(const Form& form);

 private:
  struct Request;
  /// Reports requests that never reached libcurl (it could not be loaded) as failed.
  void failUnsent();
  void* multi_ = nullptr;
  uint64_t nextId_ = 1;
  std::map<uint64_t, Request*> requests_;
};

}  // namespace ink
