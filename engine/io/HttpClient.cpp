/*
 * Sends form POSTs through libcurl without blocking the caller. post() records a Request under a
 * fresh id and hands its easy handle to the shared multi handle; poll() drives the transfers,
 * finds each finished one again by that id and calls its callback. cancel() is the one place where
 * a Request is freed, for finished and failed requests as well as dropped ones. Nothing here takes
 * a lock, so the calls on one client must not overlap between threads.
 */
#include "engine/io/HttpClient.h"

#include <curl/curl.h>

#include "engine/app/SharedLibrary.h"

namespace ink {
namespace {

// libcurl (and its thirty-odd libraries: TLS, Kerberos, LDAP, ...) is opened at the first request, so
// programs that never post, such as the level tool, do not pay for loading it at every start.
struct CurlApi {
  decltype(&::curl_global_init) globalInit = nullptr;
  decltype(&::curl_multi_init) multiInit = nullptr;
  decltype(&::curl_multi_cleanup) multiCleanup = nullptr;
  decltype(&::curl_multi_add_handle) multiAddHandle = nullptr;
  decltype(&::curl_multi_remove_handle) multiRemoveHandle = nullptr;
  decltype(&::curl_multi_perform) multiPerform = nullptr;
  decltype(&::curl_multi_info_read) multiInfoRead = nullptr;
  decltype(&::curl_easy_init) easyInit = nullptr;
  decltype(&::curl_easy_setopt) easySetopt = nullptr;
  decltype(&::curl_easy_getinfo) easyGetinfo = nullptr;
  decltype(&::curl_easy_cleanup) easyCleanup = nullptr;
  decltype(&::curl_easy_strerror) easyStrerror = nullptr;
  bool ok = false;
};

// The static is filled once, at the first call. One missing symbol leaves ok false and the later
// pointers null, so post() checks ok before it calls through the table.
const CurlApi& curl() {
  static const CurlApi api = [] {
    CurlApi a;
    SharedLibrary lib("libcurl.so.4", "no HTTP request can be sent");
    a.ok = lib.loaded() && lib.bind(a.globalInit, "curl_global_init") && lib.bind(a.multiInit, "curl_multi_init") &&
           lib.bind(a.multiCleanup, "curl_multi_cleanup") && lib.bind(a.multiAddHandle, "curl_multi_add_handle") &&
           lib.bind(a.multiRemoveHandle, "curl_multi_remove_handle") &&
           lib.bind(a.multiPerform, "curl_multi_perform") && lib.bind(a.multiInfoRead, "curl_multi_info_read") &&
           lib.bind(a.easyInit, "curl_easy_init") && lib.bind(a.easySetopt, "curl_easy_setopt") &&
           lib.bind(a.easyGetinfo, "curl_easy_getinfo") && lib.bind(a.easyCleanup, "curl_easy_cleanup") &&
           lib.bind(a.easyStrerror, "curl_easy_strerror");
    if (a.ok) a.globalInit(CURL_GLOBAL_DEFAULT);
    return a;
  }();
  return api;
}

// libcurl may deliver one body in many pieces. Returning any count but the one given would make it
// abort the transfer.
size_t appendBody(char* data, size_t size, size_t count, void* out) {
  static_cast<std::string*>(out)->append(data, size * count);
  return size * count;
}

}  // namespace

// Lives on the heap and stays at one address until cancel(), because libcurl keeps pointers to
// fields, body and errorText while the transfer runs.
struct HttpClient::Request {
  CURL* easy = nullptr;
  std::string url;
  std::string fields;
  std::string body;
  char errorText[CURL_ERROR_SIZE] = {};
  Done done;
};

// A 404 with a body is an answer, not a transport error: error is empty and this gives "HTTP 404".
std::string HttpResponse::failure() const {
  if (!error.empty()) return error;
  if (ok()) return {};
  return "HTTP " + std::to_string(status);
}

HttpClient::HttpClient() = default;

// Each easy handle has to leave the multi handle before that is cleaned up, hence the cancelling
// first. Callbacks of requests still open do not run.
HttpClient::~HttpClient() {
  while (!requests_.empty()) cancel(requests_.begin()->first);
  if (multi_) curl().multiCleanup(static_cast<CURLM*>(multi_));
}

std::string HttpClient::escape(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Unsigned, because a signed byte above 0x7F would give a negative index into kHex. A slash,
  // 0x2F, has the halves 2 and 15 and becomes "%2F".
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

// The request is recorded before libcurl is touched, so even a failed start has an id to cancel,
// and its callback comes from poll(), not from inside post().
uint64_t HttpClient::post(const std::string& url, const Form& form, std::chrono::milliseconds timeout, Done done) {
  auto* r = new Request;
  r->url = url;
  r->fields = encodeForm(form);
  r->done = std::move(done);
  const uint64_t id = nextId_++;
  requests_.emplace(id, r);
  const CurlApi& api = curl();
  if (api.ok && !multi_) multi_ = api.multiInit();
  if (multi_) r->easy = api.easyInit();
  // Without libcurl the request fails at the next poll(), like any other transport error.
  if (!r->easy) return id;
  api.easySetopt(r->easy, CURLOPT_URL, r->url.c_str());
  // libcurl does not copy this buffer, so fields must not change while the handle exists.
  api.easySetopt(r->easy, CURLOPT_POSTFIELDS, r->fields.c_str());
  api.easySetopt(r->easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(r->fields.size()));
  api.easySetopt(r->easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
  api.easySetopt(r->easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(timeout.count()));
  api.easySetopt(r->easy, CURLOPT_WRITEFUNCTION, appendBody);
  api.easySetopt(r->easy, CURLOPT_WRITEDATA, &r->body);
  api.easySetopt(r->easy, CURLOPT_ERRORBUFFER, r->errorText);
  api.easySetopt(r->easy, CURLOPT_NOSIGNAL, 1L);
  // Only the web's own schemes: a redirect must not lead to file:// or elsewhere.
  api.easySetopt(r->easy, CURLOPT_PROTOCOLS_STR, "http,https");
  // A 3xx answer therefore reaches the callback as it is, and failure() reads "HTTP 302" for a
  // 302.
  api.easySetopt(r->easy, CURLOPT_FOLLOWLOCATION, 0L);
  api.easySetopt(r->easy, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<uintptr_t>(id)));
  api.multiAddHandle(static_cast<CURLM*>(multi_), r->easy);
  return id;
}

// An unknown or finished id is ignored, so a callback may cancel its own request.
void HttpClient::cancel(uint64_t id) {
  auto it = requests_.find(id);
  if (it == requests_.end()) return;
  if (it->second->easy) {
    curl().multiRemoveHandle(static_cast<CURLM*>(multi_), it->second->easy);
    curl().easyCleanup(it->second->easy);
  }
  delete it->second;
  requests_.erase(it);
}

void HttpClient::poll() {
  if (requests_.empty()) return;
  // Must come before the multi_ test: when libcurl is absent multi_ stays null, and these requests
  // would otherwise wait forever.
  failUnsent();
  if (!multi_) return;
  const CurlApi& api = curl();
  auto* multi = static_cast<CURLM*>(multi_);
  int running = 0;
  api.multiPerform(multi, &running);
  int left = 0;
  while (CURLMsg* msg = api.multiInfoRead(multi, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    void* priv = nullptr;
    api.easyGetinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
    const auto id = static_cast<uint64_t>(reinterpret_cast<uintptr_t>(priv));
    auto it = requests_.find(id);
    if (it == requests_.end()) continue;
    Request* r = it->second;
    HttpResponse response;
    if (msg->data.result == CURLE_OK) {
      api.easyGetinfo(r->easy, CURLINFO_RESPONSE_CODE, &response.status);
      response.body = std::move(r->body);
    } else {
      response.error = r->errorText[0] ? r->errorText : api.easyStrerror(msg->data.result);
    }
    // Moved out first, since cancel() deletes the Request. It also removes the easy handle, after
    // which msg is no longer valid, so the result has to be read above.
    Done done = std::move(r->done);
    cancel(id);
    // Last: the callback may start or cancel requests.
    if (done) done(response);
  }
}

void HttpClient::failUnsent() {
  // Only those unsent now: a callback that posts again is answered at the next poll, not in a loop here.
  std::vector<uint64_t> unsent;
  for (const auto& [id, r] : requests_) {
    if (!r->easy) unsent.push_back(id);
  }
  for (uint64_t id : unsent) {
    // Looked up again, because a callback earlier in this loop may have cancelled it.
    auto it = requests_.find(id);
    if (it == requests_.end()) continue;
    HttpResponse response;
    response.error = "libcurl cannot be loaded";
    Done done = std::move(it->second->done);
    cancel(id);
    if (done) done(response);
  }
}

}  // namespace ink
