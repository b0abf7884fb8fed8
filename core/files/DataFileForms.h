#pragma once
// The record forms of the data file's versions: each reads one record of its
// block into the model's record, converting an old form into the current
// one. A record is cleared by the model reset before it is read, so fields
// that an old form lacks keep their reset values.

#include <cstddef>

#include "core/files/DataFileHeader.h"
#include "core/model/Model.h"

namespace vestrado {

// The bytes of a data file and the read position. Take refuses to read past
// the end, so a file shorter than its counts say is never half read.
class DataFileInput {
 public:
  DataFileInput(const unsigned char* data, std::size_t size, std::size_t start)
      : data_(data), size_(size), pos_(start) {}
  // The next n bytes, or nothing when the file holds fewer.
  const unsigned char* Take(std::size_t n) {
    if (pos_ > size_ || size_ - pos_ < n) return nullptr;
    const unsigned char* p = data_ + pos_;
    pos_ += n;
    return p;
  }

 private:
  const unsigned char* data_;
  std::size_t size_;
  std::size_t pos_;
};

// Sizes of the record forms on disk, by version (and, for subject names of
// versions "5" to "B", by the magic's form mark).
std::size_t SubjectNameFormSize(char version, char formMark);
std::size_t EntityFormSize(char version);
std::size_t AssignmentFormSize(char version);
std::size_t ConnectionFormSize(char version);  // 0 when the version holds none
// Grid bytes of one entity: one per hour up to version "8", else one per half-hour.
std::size_t GridFormSize(char version, int days, int hoursPerDay);

// The bytes after the header that a file of the header's version holds for
// the counts it announces: the writers of every version leave nothing after
// the last block.
std::size_t DataFileBodySize(const DataFileHeader& header);

void ReadSubjectNameForm(const unsigned char* in, char version, char formMark, int index,
                         SubjectName& record);
void ReadEntityForm(const unsigned char* in, char version, Entity& record);
// Writes the grid cells of the current days and hours into the entity's grid.
void ReadGridForm(const unsigned char* in, char version, int days, int hoursPerDay, Entity& record);
void ReadAssignmentForm(const unsigned char* in, char version, Assignment& record);
void ReadConnectionForm(const unsigned char* in, char version, Connection& record);

// Version "9" kept a group's level, course and letter in one text.
void SplitVersion9GroupText(Entity& group);
// Level, course and letter of a group taken from its code, when all three are empty.
void DeriveGroupFieldsFromCode(Entity& group);
// Version "9" wrote the day of a condition item as a digit; it is now a letter.
void RaiseVersion9ConditionDays(Assignment& record);

}  // namespace vestrado
