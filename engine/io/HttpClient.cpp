#include "engine/io/HttpClient.h"

#include <curl/curl.h>

#include <mutex>

namespace ink {
namespace {

size_t appendBody(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

void globalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

struct HttpClient::Request {
  CURL* easy = nullptr;
  std::string url;
  std::string fields;
  std::string body;
  char errorText[CURL_ERROR_SIZE] = {};
  Done done;
};

std::string HttpResponse::failure() const {
  if (!error.empty()) return error;
  if (ok()) return {};
  return "HTTP " + std::to_string(status);
}

HttpClient::HttpClient() {
  globalInit();
  multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
  while (!requests_.empty()) cancel(requests_.begin()->first);
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

std::string HttpClient::escape(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
        c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::string HttpClient::encodeForm(const Form& form) {
  std::string out;
  for (const auto& [key, value] : form) {
    if (!out.empty()) out += '&';
    out += escape(key) + "=" + escape(value);
  }
  return out;
}

uint64_t HttpClient::post(const std::string& url, const Form& form, std::chrono::milliseconds timeout, Done done) {
  auto* r = new Request;
  r->url = url;
  r->fields = encodeForm(form);
  r->done = std::move(done);
  r->easy = curl_easy_init();
  curl_easy_setopt(r->easy, CURLOPT_URL, r->url.c_str());
  curl_easy_setopt(r->easy, CURLOPT_POSTFIELDS, r->fields.c_str());
  curl_easy_setopt(r->easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(r->fields.size()));
  curl_easy_setopt(r->easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
  curl_easy_setopt(r->easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeout.count()));
  curl_easy_setopt(r->easy, CURLOPT_WRITEFUNCTION, appendBody);
  curl_easy_setopt(r->easy, CURLOPT_WRITEDATA, &r->body);
  curl_easy_setopt(r->easy, CURLOPT_ERRORBUFFER, r->errorText);
  curl_easy_setopt(r->easy, CURLOPT_NOSIGNAL, 1L);
  // Only the web's own schemes: a redirect must not lead to file:// or elsewhere.
  curl_easy_setopt(r->easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(r->easy, CURLOPT_FOLLOWLOCATION, 0L);
  const uint64_t id = nextId_++;
  curl_easy_setopt(r->easy, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<uintptr_t>(id)));
  curl_multi_add_handle(static_cast<CURLM*>(multi_), r->easy);
  requests_.emplace(id, r);
  return id;
}

void HttpClient::cancel(uint64_t id) {
  auto it = requests_.find(id);
  if (it == requests_.end()) return;
  curl_multi_remove_handle(static_cast<CURLM*>(multi_), it->second->easy);
  curl_easy_cleanup(it->second->easy);
  delete it->second;
  requests_.erase(it);
}

void HttpClient::poll() {
  if (requests_.empty()) return;
  auto* multi = static_cast<CURLM*>(multi_);
  int running = 0;
  curl_multi_perform(multi, &running);
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    void* priv = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
    const auto id = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(priv));
    auto it = requests_.find(id);
    if (it == requests_.end()) continue;
    Request* r = it->second;
    HttpResponse response;
    if (msg->data.result == CURLE_OK) {
      curl_easy_getinfo(r->easy, CURLINFO_RESPONSE_CODE, &response.status);
      response.body = std::move(r->body);
    } else {
      response.error = r->errorText[0] ? r->errorText : curl_easy_strerror(msg->data.result);
    }
    Done done = std::move(r->done);
    cancel(id);
    // Last: the callback may start or cancel requests.
    if (done) done(response);
  }
}

}  // namespace ink
