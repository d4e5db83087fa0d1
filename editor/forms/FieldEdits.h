// The numeric edits of one record page, made from its field table (RecordFields.h): one
// LimitedEdit per field, named after its control, in commit order.
#pragma once

#include <QLineEdit>
#include <QString>

#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

#include "PageControls.h"
#include "RecordFields.h"

namespace pages {

template <typename Record>
class FieldEdits {
 public:
  FieldEdits(std::span<const tavrix::NumericField<Record>> fields, QWidget* parent) : fields_(fields) {
    for (const auto& f : fields_) {
      auto* e = new LimitedEdit(f.typingLimit, parent);
      e->setObjectName(f.control);
      e->setFixedWidth(editWidthFor(e, std::max(f.typingLimit, 3) + 1));
      edits_.push_back(e);
    }
  }

  /// The edit named `control`, or nullptr.
  LimitedEdit* edit(std::string_view control) const {
    const std::size_t i = tavrix::FieldIndex(fields_, control);
    return i < edits_.size() ? edits_[i] : nullptr;
  }
  const std::vector<LimitedEdit*>& all() const { return edits_; }

  /// Puts every field's value into its edit, in table order.
  void show(Record& record) const {
    for (std::size_t i = 0; i < fields_.size(); ++i) showField(record, i);
  }
  /// As show, in the order of the named controls.
  void show(Record& record, std::span<const char* const> order) const {
    for (const char* control : order) showField(record, tavrix::FieldIndex(fields_, control));
  }

  /// The texts of `nameEdit` and of every edit, in table order.
  tavrix::PageTexts texts(const QLineEdit* nameEdit) const {
    tavrix::PageTexts t{utf8Of(nameEdit), {}};
    t.fields.reserve(edits_.size());
    for (const LimitedEdit* e : edits_) t.fields.push_back(utf8Of(e));
    return t;
  }

  /// Stores the name and then every field in table order. Throws ConversionError at the
  /// first text that is no number; the fields before it stay stored.
  void commit(Record& record, const QLineEdit* nameEdit) const {
    tavrix::CommitTexts(fields_, texts(nameEdit), record);
  }

 private:
  void showField(Record& record, std::size_t i) const {
    edits_[i]->setText(QString::fromStdString(tavrix::FieldText(fields_[i].field(record))));
  }

  std::span<const tavrix::NumericField<Record>> fields_;
  std::vector<LimitedEdit*> edits_;
};

/// A page's Save: commits the name and fields into `record` and shows the stored values with
/// `show`. On a text that is no number it shows the error box instead and answers false; the
/// page is then not shown again, so the typed texts stay.
template <typename Record, typename Show>
bool commitRecord(Record& record, const QLineEdit* nameEdit, const FieldEdits<Record>& edits, Show show) {
  if (!commitReportingErrors([&] { edits.commit(record, nameEdit); })) return false;
  show();
  return true;
}

}  // namespace pages
