#include "font/font.h"

namespace qlr {

void TFTfont::UpdateBeforeSave() {}

} // namespace qlr
