// KV_NO_COMPARE_TRACING marks small accessors whose bounds tests say nothing about the data
// being read. In a fuzzing build they stay out of line and out of the coverage
// instrumentation, so the fuzzer's record of recent comparisons keeps those of the code that
// decides on the data; elsewhere the mark is empty.
#pragma once

#if defined(__has_feature)
#if __has_feature(coverage_sanitizer)
#define KV_NO_COMPARE_TRACING __attribute__((noinline, no_sanitize("coverage")))
#endif
#endif
#ifndef KV_NO_COMPARE_TRACING
#define KV_NO_COMPARE_TRACING
#endif
