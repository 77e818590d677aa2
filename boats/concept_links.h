#pragma once

#include "platform/ui/list_panel.h"

// The expense concepts an accessory, an equipment item or a maintenance type is
// tied to, so that the cost listings count its expenses and works under them: the
// list of the owner's links on the owner's form, and the one form of a link
// (UpdateRelAccyCI, UpdateRelEquiyCI, UpdateRelManCI).
namespace boats {

enum class ConceptLinkOwner { Accessory, Equipment, MaintenanceType };

// The owner's links with their concept's description, in concept order; the
// buttons call the owner's link form, a new link carrying the owner. A link of
// concept 0 is listed with a blank description.
//
//     links_ = new boats::ConceptLinkList(boats::ConceptLinkOwner::Equipment, tab);   // constructor
//     ui::keepFormRecordAroundCalls(*links_, *this);
//     links_->setOwner(qint32(EQU::CODIDENTEQUIP.get()));                             // aboutToShow
class ConceptLinkList : public ui::ListPanel {
    Q_OBJECT
public:
    explicit ConceptLinkList(ConceptLinkOwner owner, QWidget* parent = nullptr);

    void setOwner(qint32 id);

private:
    db::Long owner_;
    db::Long one_{1};   // an owner of id 0 lists nothing
};

} // namespace boats
