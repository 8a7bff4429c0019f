// Portrait or landscape: a dialog takes its first template when its owner
// is narrower than it is high.
#ifndef DIALOG_TEMPLATE_H
#define DIALOG_TEMPLATE_H

inline int ChooseDialogTemplate(int ownerWidth, int ownerHeight, int portraitId, int landscapeId)
{
    return ownerWidth < ownerHeight ? portraitId : landscapeId;
}

#endif
