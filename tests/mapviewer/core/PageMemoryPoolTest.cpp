/*
 * Checks PageMemoryPool, which hands out page-mapped blocks with Take(bytes) and takes them back
 * with Give. A block given back is kept for a later Take of exactly its size, and KeptBytes stays
 * within any bound set by KeepAtMost; blocks beyond that bound are unmapped, which the tests
 * detect through mincore. KeepNoMore stops keeping returned blocks but still hands out the kept
 * ones. The last test runs four threads against one pool.
 */
#include <gtest/gtest.h>

#include <sys/mman.h>

#include <algorithm>
#include <cerrno>
#include <thread>
#include <vector>

#include "PageMemory.h"

namespace {
using vrkmap::PageMemory;
using vrkmap::PageMemoryPool;

// This is 12388 bytes spread over four pages. KeptBytes counts these bytes, not the whole pages.
constexpr std::size_t kPicture = 3 * 4096 + 100;  // not a whole number of pages

/// Whether [data, data + bytes) is still mapped in this process.
bool mapped(const std::uint8_t* data, std::size_t bytes) {
  std::vector<unsigned char> pages((bytes + 4095) / 4096);
  // mincore fails with ENOMEM when part of the range is unmapped, and any other outcome counts as
  // mapped. Its vector needs one byte per page, which is four for kPicture.
  return ::mincore(const_cast<std::uint8_t*>(data), bytes, pages.data()) == 0 || errno != ENOMEM;
}

/// Takes `count` blocks of kPicture bytes from `pool` at once, then gives them back in that order;
/// where they lie.
std::vector<const std::uint8_t*> takeAndGiveBack(PageMemoryPool& pool, int count) {
  // All blocks are held at once, so each Take yields a different block.
  std::vector<std::unique_ptr<PageMemory>> blocks;
  std::vector<const std::uint8_t*> data;
  for (int i = 0; i < count; ++i) {
    blocks.push_back(pool.Take(kPicture));
    data.push_back(blocks.back()->Data());
  }
  for (auto& block : blocks) pool.Give(std::move(block));
  return data;
}

TEST(PageMemoryPool, ABlockGivenBackIsTakenAgainForTheSameSizeOnly) {
  PageMemoryPool pool;
  std::unique_ptr<PageMemory> first = pool.Take(kPicture);
  first->Data()[kPicture - 1] = 7;
  const std::uint8_t* const data = first->Data();
  pool.Give(std::move(first));
  EXPECT_EQ(pool.KeptBytes(), kPicture);

  // A different size never gets the kept block.
  const std::unique_ptr<PageMemory> other = pool.Take(kPicture + 4096);
  EXPECT_NE(other->Data(), data);
  EXPECT_EQ(pool.KeptBytes(), kPicture);

  const std::unique_ptr<PageMemory> again = pool.Take(kPicture);
  EXPECT_EQ(again->Data(), data);
  EXPECT_EQ(again->Data()[kPicture - 1], 7);  // taken as it was left
  EXPECT_EQ(pool.KeptBytes(), 0u);
}

TEST(PageMemoryPool, BlocksBeyondTheBoundGoBackToTheKernel) {
  PageMemoryPool pool;
  pool.KeepAtMost(2 * kPicture);
  const std::vector<const std::uint8_t*> data = takeAndGiveBack(pool, 3);
  EXPECT_EQ(pool.KeptBytes(), 2 * kPicture);
  EXPECT_TRUE(mapped(data[0], kPicture));
  EXPECT_TRUE(mapped(data[1], kPicture));
  EXPECT_FALSE(mapped(data[2], kPicture));
}

TEST(PageMemoryPool, ALowerBoundGivesBackTheBlocksGivenLast) {
  PageMemoryPool pool;
  const std::vector<const std::uint8_t*> data = takeAndGiveBack(pool, 4);
  ASSERT_EQ(pool.KeptBytes(), 4 * kPicture);  // no bound yet

  // A lower bound drops the blocks given last first, so data[0], the block given first, stays.
  pool.KeepAtMost(kPicture + kPicture / 2);
  EXPECT_EQ(pool.KeptBytes(), kPicture);
  EXPECT_TRUE(mapped(data[0], kPicture));
  for (int i = 1; i < 4; ++i) EXPECT_FALSE(mapped(data[i], kPicture)) << i;
  pool.KeepAtMost(0);
  EXPECT_EQ(pool.KeptBytes(), 0u);
  EXPECT_FALSE(mapped(data[0], kPicture));
}

TEST(PageMemoryPool, AfterKeepNoMoreTheKeptBlocksAreTakenAndNoneGivenIsKept) {
  PageMemoryPool pool;
  const std::vector<const std::uint8_t*> data = takeAndGiveBack(pool, 2);
  // The two kept blocks stay, and Take gets data[1], the one given last. Once given back, it is
  // unmapped instead of kept.
  pool.KeepNoMore();
  EXPECT_EQ(pool.KeptBytes(), 2 * kPicture);

  std::unique_ptr<PageMemory> taken = pool.Take(kPicture);
  EXPECT_EQ(taken->Data(), data[1]);
  pool.Give(std::move(taken));
  EXPECT_EQ(pool.KeptBytes(), kPicture);
  EXPECT_FALSE(mapped(data[1], kPicture));

  pool.KeepAtMost(3 * kPicture);  // keeps again
  // Keeping resumes, and the new size kPicture + 1 is counted exactly, giving 2 * kPicture + 1.
  pool.Give(pool.Take(kPicture + 1));
  EXPECT_EQ(pool.KeptBytes(), 2 * kPicture + 1);
}

TEST(PageMemoryPool, ThreadsTakeAndGiveAtOnce) {
  PageMemoryPool pool;
  pool.KeepAtMost(3 * kPicture);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&pool, t] {
      for (int i = 0; i < 200; ++i) {
        std::unique_ptr<PageMemory> block = pool.Take(kPicture);
        std::fill_n(block->Data(), kPicture, static_cast<std::uint8_t>(t));
        std::this_thread::yield();  // a thread holding the same block meanwhile would write it
        ASSERT_EQ(block->Data()[0], t);
        ASSERT_EQ(block->Data()[kPicture - 1], t);
        pool.Give(std::move(block));
      }
    });
  for (std::thread& t : threads) t.join();
  // Every block ends up given back, so at least one picture is kept, and the bound caps the total
  // at three.
  EXPECT_LE(pool.KeptBytes(), 3 * kPicture);
  EXPECT_GE(pool.KeptBytes(), kPicture);
}

}  // namespace
