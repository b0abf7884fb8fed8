#pragma once
// Byte-for-byte codecs of the model records that the program's files store.
// Integers are little-endian; reference slots and padding are written as zero
// and ignored when read; text fields read are forced to end inside themselves.

#include <cstddef>

#include "core/model/Records.h"

namespace vestrado {

constexpr std::size_t SubjectNameRecordSize = 68;
constexpr std::size_t EntityRecordSize = 144;
constexpr std::size_t AssignmentRecordSize = 136;
constexpr std::size_t TeacherPoolRecordSize = 85;
constexpr std::size_t FreeTextRecordSize = 148;
constexpr std::size_t ConnectionRecordSize = 32;

void EncodeSubjectName(const SubjectName& record, unsigned char* out);
void DecodeSubjectName(const unsigned char* in, SubjectName& record);

// The grid and occupancy of the entity are left as they are.
void EncodeEntity(const Entity& record, unsigned char* out);
void DecodeEntity(const unsigned char* in, Entity& record);

void EncodeAssignment(const Assignment& record, unsigned char* out);
void DecodeAssignment(const unsigned char* in, Assignment& record);

void EncodeTeacherPool(const TeacherPool& record, unsigned char* out);
void DecodeTeacherPool(const unsigned char* in, TeacherPool& record);

void EncodeFreeText(const FreeText& record, unsigned char* out);
void DecodeFreeText(const unsigned char* in, FreeText& record);

// Only the three colour fields carry meaning on disk; the run-time fields are
// written as zero and, when read, the connection's own are kept.
void EncodeConnection(const Connection& record, unsigned char* out);
void DecodeConnection(const unsigned char* in, Connection& record);

}  // namespace vestrado
