#pragma once

#include <QString>
#include <QStringList>

class TemplateRegistry;

// The packaged templates of the print layout: the page, the module templates ("Druck_..."
// names the builder chooses) and the four text blocks. Each text block holds one rich text,
// the first in its hierarchy, which receives the block's text.
namespace drucktemplates {

inline const QString kPage = QStringLiteral("Druck Page");
inline const QString kBriefKopf = QStringLiteral("Druck_BriefKopf");
inline const QString kEinleitungText = QStringLiteral("Druck_EinleitungText");
inline const QString kAbschlussText = QStringLiteral("Druck_AbschlussText");
// One text line: the patient line and the titles.
inline const QString kPatientName = QStringLiteral("Druck_PatientName");

void Register(TemplateRegistry& registry);
QStringList Names();

}  // namespace drucktemplates
