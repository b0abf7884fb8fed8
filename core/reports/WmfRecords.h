#pragma once
// The records of a Windows metafile and the object table they work on:
// objects are created into the lowest free slot, selected, and deleted once
// a newer one of their kind is selected, as the format's players expect.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vestrado {

class WmfRecords {
 public:
  // A coordinate in the file's units, clamped to what a record can hold.
  static std::int16_t Coord(double value);

  void SetMapModeAnisotropic();
  void SetWindow(std::int16_t width, std::int16_t height);
  void SetTransparentText();
  void SetTextColour(std::uint32_t colour);

  // Pen styles: 0 solid, 2 dotted, 5 none. Brush styles: 0 solid, 1 none,
  // 2 hatched with `hatch`. Each selects the object, reusing the current
  // one when it is the same.
  void UsePen(std::uint16_t style, std::uint32_t colour);
  void UseBrush(std::uint16_t style, std::uint32_t colour, std::uint16_t hatch);
  void UseFont(std::string_view face, std::int16_t height, bool bold, bool italic, bool underline);

  void Rectangle(std::int16_t left, std::int16_t top, std::int16_t right, std::int16_t bottom);
  void Line(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2);
  // Text from its top left corner, clipped to the rectangle (Windows-1252 bytes).
  void Text(std::int16_t x, std::int16_t y, std::string_view text, std::int16_t left, std::int16_t top,
            std::int16_t right, std::int16_t bottom);

  // The whole file: placeable header, metafile header, the records, the end.
  std::string Finish(std::int16_t width, std::int16_t height, std::uint16_t unitsPerInch);

 private:
  struct Current {
    std::string key;
    int slot = -1;
  };
  void Record(std::uint16_t function, const std::string& params);
  void Use(Current& current, std::uint16_t createFunction, const std::string& params);

  std::string records_;
  std::uint32_t largest_ = 0;
  std::vector<bool> slots_;
  Current pen_, brush_, font_;
  std::uint32_t textColour_ = 0;
};

}  // namespace vestrado
