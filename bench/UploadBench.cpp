// What an upload costs a frame: one poll of the HTTP client with nothing pending, and with a request
// that a dead (silent) loopback server never answers.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "engine/io/HttpClient.h"
#include "tests/support/LoopbackHttpServer.h"

namespace {

void BM_PollIdle(benchmark::State& state) {
  ink::HttpClient http;
  for (auto _ : state) http.poll();
}
BENCHMARK(BM_PollIdle);

void BM_PollWithASilentServer(benchmark::State& state) {
  testsupport::LoopbackHttpServer server([](const testsupport::LoopbackHttpServer::Request&) {
    return testsupport::LoopbackHttpServer::Reply{200, "", true};
  });
  ink::HttpClient http;
  http.post(server.url("/ip"), {{"ip", "ddd"}}, std::chrono::minutes(10), nullptr);
  // Let the request reach the server, so every measured poll finds it waiting for an answer.
  while (server.requests().empty()) {
    http.poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  for (auto _ : state) http.poll();
  state.counters["pending"] = static_cast<double>(http.pending());
  http.cancel(1);
}
BENCHMARK(BM_PollWithASilentServer);

}  // namespace
