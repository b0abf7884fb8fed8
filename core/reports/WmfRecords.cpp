/*
 * Builds a Windows metafile in memory: each drawing call appends one record (size, function,
 * parameters) to a byte string. The pen, brush and font calls go through an object table and reuse
 * the selected object when its parameters match. Finish comes last, because it needs totals of
 * everything recorded before it: it deletes the selected objects and then puts the placeable and
 * standard headers in front of the records.
 */
#include "core/reports/WmfRecords.h"

#include <algorithm>
#include <cmath>

namespace vestrado {
namespace {

enum Function : std::uint16_t {
  EndOfFile = 0x0000,
  SetBkMode = 0x0102,
  SetMapMode = 0x0103,
  SelectObject = 0x012D,
  SetTextAlign = 0x012E,
  DeleteObject = 0x01F0,
  SetTextColor = 0x0209,
  SetWindowOrg = 0x020B,
  SetWindowExt = 0x020C,
  LineTo = 0x0213,
  MoveTo = 0x0214,
  CreatePenIndirect = 0x02FA,
  CreateFontIndirect = 0x02FB,
  CreateBrushIndirect = 0x02FC,
  RectangleRecord = 0x041B,
  ExtTextOut = 0x0A32,
};

constexpr std::uint16_t EtoClipped = 0x0004;

void U16(std::string& out, std::uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}
void I16(std::string& out, std::int16_t v) { U16(out, static_cast<std::uint16_t>(v)); }
void U32(std::string& out, std::uint32_t v) {
  U16(out, static_cast<std::uint16_t>(v & 0xFFFF));
  U16(out, static_cast<std::uint16_t>(v >> 16));
}

std::string Shorts(std::initializer_list<std::int16_t> values) {
  std::string out;
  for (std::int16_t v : values) I16(out, v);
  return out;
}

}  // namespace

std::int16_t WmfRecords::Coord(double value) {
  return static_cast<std::int16_t>(std::clamp(std::lround(value), -32767L, 32767L));
}

void WmfRecords::Record(std::uint16_t function, const std::string& params) {
  // The size counts 16-bit words: three for size and function, plus the parameters rounded up to
  // whole words. One short gives 4 words, 3 bytes give 5, and the largest size goes into the
  // header.
  const auto words = static_cast<std::uint32_t>(3 + (params.size() + 1) / 2);
  U32(records_, words);
  U16(records_, function);
  records_ += params;
  if (params.size() % 2 != 0) records_ += '\0';
  largest_ = std::max(largest_, words);
}

void WmfRecords::Use(Current& current, std::uint16_t createFunction, const std::string& params) {
  // The parameter bytes are the object's identity, so asking again for the selected pen, brush or
  // font writes nothing.
  if (current.slot >= 0 && current.key == params) return;
  // The new object takes the lowest free slot of the table.
  const auto free = std::find(slots_.begin(), slots_.end(), false);
  const int slot = static_cast<int>(free - slots_.begin());
  if (free == slots_.end()) {
    slots_.push_back(true);
  } else {
    *free = true;
  }
  // Create, select, then delete: the old object is still selected until the new one replaces it,
  // and its slot is freed only afterwards, so the replacement always gets a different slot.
  Record(createFunction, params);
  Record(SelectObject, Shorts({static_cast<std::int16_t>(slot)}));
  if (current.slot >= 0) {
    Record(DeleteObject, Shorts({static_cast<std::int16_t>(current.slot)}));
    slots_[static_cast<std::size_t>(current.slot)] = false;
  }
  current = {params, slot};
}

void WmfRecords::SetMapModeAnisotropic() { Record(SetMapMode, Shorts({8})); }

// Parameters go in reverse order, y before x, here and in every record below.
void WmfRecords::SetWindow(std::int16_t width, std::int16_t height) {
  Record(SetWindowOrg, Shorts({0, 0}));
  Record(SetWindowExt, Shorts({height, width}));
}

void WmfRecords::SetTransparentText() {
  Record(SetBkMode, Shorts({1}));
  Record(SetTextAlign, Shorts({0}));  // top left, no current position
}

void WmfRecords::SetTextColour(std::uint32_t colour) {
  // Only changes are written; the first comparison is against 0.
  if (colour == textColour_) return;
  std::string params;
  U32(params, colour);
  Record(SetTextColor, params);
  textColour_ = colour;
}

void WmfRecords::UsePen(std::uint16_t style, std::uint32_t colour) {
  std::string params;
  U16(params, style);
  I16(params, 0);  // width 0: one device pixel
  I16(params, 0);
  U32(params, colour);
  Use(pen_, CreatePenIndirect, params);
}

void WmfRecords::UseBrush(std::uint16_t style, std::uint32_t colour, std::uint16_t hatch) {
  std::string params;
  U16(params, style);
  U32(params, colour);
  U16(params, hatch);
  Use(brush_, CreateBrushIndirect, params);
}

void WmfRecords::UseFont(std::string_view face, std::int16_t height, bool bold, bool italic, bool underline) {
  std::string params;
  I16(params, static_cast<std::int16_t>(-std::abs(height)));  // negative: the em height
  I16(params, 0);
  I16(params, 0);
  I16(params, 0);
  I16(params, bold ? 700 : 400);
  params += static_cast<char>(italic ? 1 : 0);
  params += static_cast<char>(underline ? 1 : 0);
  params += '\0';  // strike-out
  params += '\0';  // ANSI character set: Windows-1252
  params += '\0';  // output precision
  params += '\0';  // clip precision
  params += '\0';  // quality
  params += '\0';  // pitch and family
  // The face name is cut to 31 bytes and padded with zeros to 32, so it always ends in a zero.
  std::string name(face.substr(0, 31));
  name.resize(32, '\0');
  params += name;
  Use(font_, CreateFontIndirect, params);
}

void WmfRecords::Rectangle(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom) {
  Record(RectangleRecord, Shorts({bottom, right, top, left}));
}

void WmfRecords::Line(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2) {
  Record(MoveTo, Shorts({y1, x1}));
  Record(LineTo, Shorts({y2, x2}));
}

void WmfRecords::Text(std::int16_t x, std::int16_t y, std::string_view text, std::int16_t left, std::int16_t top,
                      std::int16_t right, std::int16_t bottom) {
  if (text.empty()) return;
  // Texts are cut at 4000 bytes, and Record pads an odd byte count.
  const std::string_view cut = text.substr(0, 4000);
  std::string params = Shorts({y, x, static_cast<std::int16_t>(cut.size())});
  U16(params, EtoClipped);
  params += Shorts({left, top, right, bottom});
  params += cut;
  Record(ExtTextOut, params);
}

std::string WmfRecords::Finish(std::int16_t width, std::int16_t height, std::uint16_t unitsPerInch) {
  // Deleting the selected objects leaves the table empty at the end of the file.
  for (Current* current : {&pen_, &brush_, &font_}) {
    if (current->slot >= 0) Record(DeleteObject, Shorts({static_cast<std::int16_t>(current->slot)}));
    *current = {};
  }
  Record(EndOfFile, {});

  // The placeable header: where the picture lies and how large it is.
  std::string out;
  U32(out, 0x9AC6CDD7);
  out += Shorts({0, 0, 0, width, height});  // handle, then the bounding box
  U16(out, unitsPerInch);
  U32(out, 0);
  std::uint16_t checksum = 0;
  // XOR of the ten 16-bit words before it, from the key through the reserved field.
  for (std::size_t i = 0; i < out.size(); i += 2) {
    checksum ^= static_cast<std::uint16_t>(static_cast<unsigned char>(out[i]) |
                                           (static_cast<unsigned char>(out[i + 1]) << 8));
  }
  U16(out, checksum);

  // The 9-word header plus the records, which Record keeps at an even byte count.
  const auto words = static_cast<std::uint32_t>(9 + records_.size() / 2);
  U16(out, 1);       // a metafile in memory
  U16(out, 9);       // header words
  U16(out, 0x0300);  // version
  U32(out, words);
  // The object count is the table's size, every slot ever used, and at least 1.
  U16(out, static_cast<std::uint16_t>(std::max<std::size_t>(slots_.size(), 1)));
  U32(out, largest_);
  U16(out, 0);
  return out + records_;
}

}  // namespace vestrado
