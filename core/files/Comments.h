#pragma once
// The comments file (".QOM" beside the data file): a free comment of up to
// 309 characters for each group, teacher and room, kept apart from the data
// file and exchanged through the model's EntityComment buffer.
//
// Layout: the header "QUIMAR-VG.00E " (14 bytes), then records of 316 bytes
// in the order in which they were first written: kind ('P' teacher, 'G'
// group, 'A' room), the entity's ABREV (5 bytes) and the text (310 bytes,
// NUL-terminated). One record per kind and code; records are never removed.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/base/UserInterface.h"
#include "core/model/Model.h"

namespace vestrado {

inline constexpr char CommentsMagic[] = "QUIMAR-VG.00E";
inline constexpr std::size_t CommentsHeaderSize = 14;
inline constexpr std::size_t CommentRecordSize = 316;
inline constexpr std::size_t CommentTextSize = 310;

// What FindComment returns besides a record number.
inline constexpr int CommentNotFound = -1;
inline constexpr int CommentsFileMissing = -2;
// The file exists but cannot be read, or is no comments file (its header
// is not the magic): it is never written over.
inline constexpr int CommentsFileUnreadable = -3;

// The comments file of a data file: its folder and base name, spelt as in
// dataPath, with ".QOM"; an existing file is found without regard to case.
std::string CommentsFilePath(const std::string& dataPath);

// The kind letter of an entity array: 'P' teachers, 'G' groups, 'A' rooms.
char CommentKindOf(EntityKind kind);

// Loads the comment of entity index of the kind into EntityComment (cleared
// first) and returns its record number; CommentNotFound when the file has
// none (or the entity does not exist), CommentsFileMissing when there is no
// file, CommentsFileUnreadable after the message "SImpAbrirComent".
int FindComment(Model& model, UserInterface& ui, EntityKind kind, int index);

// Stores EntityComment as the comment of entity index of the kind: its
// record is rewritten in place, or a record is appended (the file created
// with its header when missing). The whole file is written anew
// atomically; a damaged tail (part of a record) is dropped. False, after
// the message "SImpAbrirComent", when the file cannot be read or written
// (the old file stays); false without a message when there is no data path
// or no such entity.
bool WriteComment(Model& model, UserInterface& ui, EntityKind kind, int index);

}  // namespace vestrado
