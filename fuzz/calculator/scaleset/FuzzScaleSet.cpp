// Arbitrary text as a scale-set file: read, then saved back and read again; every scale the
// grid holds after a read is an integer's own decimal text.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "NumberText.h"
#include "Scales.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static auto state = std::make_unique<vrk::CalcState>();
  vrk::InitScaleRows(*state);
  vrk::ReadScaleSetText(*state, std::string_view(reinterpret_cast<const char*>(data), size));
  for (int cls = 0; cls < vrk::kClassCount; ++cls) {
    const std::string& cell = state->StringGridScales.Cell(vrk::scalecol::Scale, cls);
    const auto value = vrk::TryStrToInt(cell);
    if (!value || vrk::IntToStr(*value) != cell) __builtin_trap();
  }
  vrk::ReadScaleSetText(*state, vrk::ScaleSetText(*state));
  return 0;
}
