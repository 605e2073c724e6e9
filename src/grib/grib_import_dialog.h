#pragma once

#include "base/text_table.h"
#include "grib/grib_import_choice.h"

#include <QDialog>

class QRadioButton;

// Asks for the area and the spacing before an import.
class GribImportDialog : public QDialog {
public:
    GribImportDialog(QWidget* parent, const GribImportAreas& areas, Language language,
                     const GribImportChoice& preset);
    GribImportChoice Choice() const;

private:
    QRadioButton* editionArea_ = nullptr;
    QRadioButton* chartArea_ = nullptr;
    std::vector<QRadioButton*> spacings_;
};
