#include "foundation/KXObjectWnd.h"

// Nothing of its own: what no derived table takes goes on to the kit's.
KIT_BEGIN_NOTIFY_MAP(CKXObjectWnd, WindowImplBase)
KIT_END_NOTIFY_MAP()
