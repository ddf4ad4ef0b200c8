#pragma once
// TSaveAnswer: the answer to "save the changes first?" before a document, a card or a
// weave is closed or replaced: save, drop the changes, or keep it open.

enum class TSaveAnswer { Yes, No, Cancel };
