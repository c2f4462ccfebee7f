// Timings of the work the game does inside one 200 ms timer tick: decoding a
// motion's picture with its mask (up to four per motion start) and composing
// and presenting a stage-sized surface. Run by hand: build/.../media_benchmark.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "media/surface.h"
#include "tests/media/test_scene.h"
#include "tests/support/fixture_bytes.h"

namespace {

// A disc of radius 40 about the centre of a 96 x 96 picture: outside it index 0, the transparent
// one, inside it 1 to 200, so the mask has plenty of both kinds of pixel.
uint8_t creatureIndex(int x, int r) {
  return uint8_t((x - 48) * (x - 48) + (r - 48) * (r - 48) < 40 * 40 ? 1 + (x + r) % 200 : 0);
}

// The file is written and opened outside the timed loop. The picture is decoded into the same
// variable each round, which releases the bitmaps of the round before, so that release is part of
// the time and a single one at the end is enough.
void BM_DecodeMaskedPicture(benchmark::State& state) {
  TestWindow window(200, 200);
  WorkFolder folder;
  folder.write("P.kr", pictureRecord(96, 96, creatureIndex));
  FILE* file = fopen("P.kr", "rb");
  PictureReader reader;
  Picture picture;
  for (auto _ : state)
    benchmark::DoNotOptimize(reader.decodeFromContainer(window.handle(), &picture, file, 0, 1, 0));
  reader.releasePicture(&picture);
  fclose(file);
}
BENCHMARK(BM_DecodeMaskedPicture);

void BM_PresentStage(benchmark::State& state) {
  TestWindow window(200, 200);
  WorkFolder folder;
  PictureReader reader;
  Picture back, creature, balloon;
  // The three pictures pass through one file name in turn, so each handle is closed before the
  // file is written again.
  folder.write("P.kr", pictureRecord(112, 112, [](int x, int r) { return uint8_t(1 + (x ^ r) % 250); }));
  FILE* file = fopen("P.kr", "rb");
  reader.decodeFromContainer(window.handle(), &back, file, 0, 0, 0);
  fclose(file);
  folder.write("P.kr", pictureRecord(96, 96, creatureIndex));
  file = fopen("P.kr", "rb");
  reader.decodeFromContainer(window.handle(), &creature, file, 0, 1, 0);
  fclose(file);
  folder.write("P.kr", pictureRecord(108, 40, [](int x, int r) { return uint8_t(x > 2 && r > 2 ? 5 : 0); }));
  file = fopen("P.kr", "rb");
  reader.decodeFromContainer(window.handle(), &balloon, file, 0, 1, 0);
  fclose(file);

  Surface stage;
  stage.bind(window.handle(), 44, 24, 112, 112, 12, 400);
  for (auto _ : state) {
    // The back picture has the stage's size and no mask, so queued first it covers what the
    // previous round drew.
    stage.queuePicture(back, 0);
    stage.queuePictureAt(creature, 8, 16, 1);
    stage.queuePictureAt(balloon, 2, 2, 1);
    stage.queueText(10, 8, "こんにちは", RGB(0, 0, 0));
    stage.queueText(10, 20, "げんきだよ", RGB(0, 0, 0));
    benchmark::DoNotOptimize(stage.present());
  }
  reader.releasePicture(&back);
  reader.releasePicture(&creature);
  reader.releasePicture(&balloon);
}
BENCHMARK(BM_PresentStage);

}  // namespace

BENCHMARK_MAIN();
