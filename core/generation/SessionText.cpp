#include "core/generation/SessionText.h"

#include <cstddef>
#include <string_view>

#include "core/base/FixedText.h"
#include "core/generation/SessionGeometry.h"
#include "core/model/Hours.h"

namespace vestrado {

namespace {

// Writes text into the line from column on, never past its end.
void PutAt(std::string& line, std::size_t column, std::string_view text) {
  for (std::size_t i = 0; i < text.size() && column + i < line.size(); ++i) line[column + i] = text[i];
}

std::string_view EntityCode(const Model& model, EntityKind kind, int index) {
  const Entity* e = IsEntityIndex(index) ? model.EntityAt(kind, index) : nullptr;
  return e != nullptr ? FieldText(e->ABREV) : std::string_view{};
}

// value / divisor with one decimal, rounded half up, whatever the locale.

}  // namespace

std::string SessionText(const Model& model, int session) {
  const Session* s = session >= 0 && session <= model.LastSession ? model.SessionAt(session) : nullptr;
  if (s == nullptr || IsFiller(*s)) return {};

  std::string line(SessionTextLength, ' ');
  if (s->subject >= 0 && s->subject < model.SubjectNameCount &&
      static_cast<std::size_t>(s->subject) < model.SubjectNames.size()) {
    PutAt(line, 0, FieldText(model.SubjectNames[static_cast<std::size_t>(s->subject)].ABREV));
  }
  PutAt(line, 5, EntityCode(model, EntityKind::Group, EffectiveGroup(*s)));
  PutAt(line, 10, EntityCode(model, EntityKind::Teacher, EffectiveTeacher(*s)));
  PutAt(line, 15, EntityCode(model, EntityKind::Room, EffectiveRoom(*s)));
  const int span = MemberSpan(model, *s);
  // The length in hours as a school writes it: "1", "1,5", "2" (a span counts half-hours).
  if (span > 0) PutAt(line, 20, ReadableHourText(span));
  if (s->type != 0) line[25] = static_cast<char>(s->type);
  if (s->NCONFLEX != static_cast<std::int16_t>(NoneIndex)) {
    PutAt(line, 28, std::to_string(s->NCONFLEX));
  } else if (s->NCON != static_cast<std::int16_t>(NoneIndex)) {
    PutAt(line, 28, std::to_string(s->NCON));
  }
  return line;
}

}  // namespace vestrado
