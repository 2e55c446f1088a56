#pragma once

#include <QString>

class TemplateRegistry;

// The page navigation's packaged templates and images.
namespace navigationtemplates {

inline const QString kSeitenAnzahlPunkt = QStringLiteral("SeitenAnzahlPunkt");

// Arrow images in the order the page counter uses them.
enum Arrow { BackUsable = 0, BackAtEnd = 1, ForwardUsable = 2, ForwardAtEnd = 3 };
QString ArrowResource(int arrow);

// Makes the navigation images available (done by Register as well).
void InitResources();

// Registers the dot template and makes the navigation images available.
void Register(TemplateRegistry& registry);

}  // namespace navigationtemplates
