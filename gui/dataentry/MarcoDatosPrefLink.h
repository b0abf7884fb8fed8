/*
 * Adapts the data window to the interface its floating preference editor expects: each call reads
 * a member of the frame or forwards to the frame's host, so the editor reaches the model, the
 * record it edits and the window's geometry only through this link.
 */
#pragma once
// The data window as its floating preference editor sees it.

#include "gui/dataentry/MarcoDatos.h"
#include "gui/dataentry/PrefEditorHost.h"

namespace vestrado {

class TMarcoDatos::PrefLink : public PreferenceEditorHost {
 public:
  explicit PrefLink(TMarcoDatos& frame) : frame_(frame) {}

  Model& TheModel() override;
  UserInterface& Ui() override;
  dbf::Table* CurrentRecordTable() override { return frame_.prefRecordTable_; }
  dbf::Table* AssignmentsTable() override;
  void PreferenceEditorClosed() override;
  QRect DataFrameGeometry() const override { return frame_.geometry(); }
  QSize MainClientSize() const override;
  QPoint MainClientOrigin() const override;
  // Returned by reference, so whatever the editor stores here lands in the frame's own rectangle.
  std::array<int, 4>& PreferenceWindowRect() override { return frame_.prefWindowRect_; }
  void TranslateForm(QWidget* form) override;

 private:
  TMarcoDatos& frame_;
};

}  // namespace vestrado
