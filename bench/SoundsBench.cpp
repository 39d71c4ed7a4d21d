// Start-up cost of the game's synthesised sounds (uncached), and of the synth's building blocks.
#include <benchmark/benchmark.h>

#include "engine/audio/Synth.h"
#include "scene/Sounds.h"

namespace {

void BM_SynthesiseGameClips(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(scene::synthesiseGameClips());
}
BENCHMARK(BM_SynthesiseGameClips)->Unit(benchmark::kMillisecond);

void BM_RenderTone(benchmark::State& state) {
  ink::synth::Tone tone;
  tone.wave = static_cast<ink::synth::Wave>(state.range(0));
  tone.held = 1;
  tone.cutoff = 2000;
  for (auto _ : state) benchmark::DoNotOptimize(ink::synth::render(tone));
  state.SetItemsProcessed(state.iterations() * ink::synth::kRate);
}
BENCHMARK(BM_RenderTone)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

}  // namespace
