/*
 * Keeps a process-wide list that maps file extensions to picture classes, where each class names
 * the decoder for its files, and offers lookups by extension. RegisterPictureFormats clears the
 * list, adds the program's own formats and then the imported ones, and installs LoaderPictureClass
 * as the shared lookup hook; UnregisterPictureFormats empties both. The fixed open-dialog filter
 * is given interface texts for display and also decides which dropped files can be opened. The
 * own-format reader can be swapped through a hook that is read on every load.
 */
#include "shell/pictureformats.h"

#include "core/settings/sharedstate.h"
#include "core/settings/uitexts.h"
#include "shell/cardpictureformat.h"

#include <QFileInfo>

#include <utility>

namespace {

QList<TPictureFormat> &formats()
{
    // A function-local static exists on first use, whatever order the globals below are built in.
    static QList<TPictureFormat> list;
    return list;
}

TPictureClass own(const char *name, TPictureDecoder decoder, const char *format)
{
    // These classes leave the last member empty, while TWenBanIOClass puts readOwnFormat there.
    return TPictureClass { QString::fromUtf8(name), decoder, format, {} };
}

bool readOwnFormat(const QString &fileName, const QByteArray &bytes, TLoadedPicture &picture, QString *error)
{
    // The hook is read on each call, so a reader set later applies to the next file; with none
    // set, the built-in reader is used.
    const auto &reader = Hooks().WenBanIOReader;
    return reader ? reader(fileName, bytes, picture, error)
                  : ReadWenBanIOPicture(fileName, bytes, picture, error);
}

} // namespace

const TPictureClass TWenBanIOClass { QStringLiteral("TWenBanIO"), TPictureDecoder::Custom, "",
    readOwnFormat };
// A reference to the class that BitmapPictureClass returns.
const TPictureClass &BitmapClass = BitmapPictureClass();
const TPictureClass IconClass = own("Windows icons", TPictureDecoder::Qt, "ICO");
const TPictureClass MetafileClass = own("Windows metafiles", TPictureDecoder::Magick, "WMF");
// Enhanced metafiles: no library here reads them.
const TPictureClass EnhancedMetafileClass = own("Windows enhanced metafiles", TPictureDecoder::None, "");
const TPictureClass JpegClass = own("JPEG images", TPictureDecoder::Qt, "JPEG");
const TPictureClass TargaClass = own("Truevision images", TPictureDecoder::Magick, "TGA");
const TPictureClass TiffClass = own("Tagged image file format images", TPictureDecoder::Qt, "TIFF");
const TPictureClass EpsClass = own("Encapsulated Postscript images", TPictureDecoder::Eps, "EPS");
const TPictureClass PcxClass = own("ZSoft Paintbrush images", TPictureDecoder::Pcx, "PCX");
const TPictureClass AliasWavefrontClass = own("Alias/Wavefront images", TPictureDecoder::Magick, "RLA");
const TPictureClass SgiClass = own("SGI images", TPictureDecoder::Magick, "SGI");
const TPictureClass PhotoshopClass = own("Photoshop images", TPictureDecoder::Photoshop, "PSD");
const TPictureClass PortablePixmapClass = own("Portable map images", TPictureDecoder::Qt, "PPM");
const TPictureClass AutodeskClass = own("Autodesk images", TPictureDecoder::None, "");
const TPictureClass PhotoCdClass = own("Kodak Photo-CD images", TPictureDecoder::Magick, "PCD");
const TPictureClass DrHaloClass = own("Dr. Halo images", TPictureDecoder::Magick, "CUT");
const TPictureClass PaintshopProClass = own("Paintshop Pro images", TPictureDecoder::None, "");
const TPictureClass PngClass = own("Portable network graphic images", TPictureDecoder::Qt, "PNG");
// Through GraphicsMagick, which hands over the indexes and the colour table as stored.
const TPictureClass GifClass = own("GIF images", TPictureDecoder::Magick, "GIF");

void SetWenBanIOReader(TPictureReader reader)
{
    Hooks().WenBanIOReader = std::move(reader);
}

void RegisterFileFormat(const QString &extension, const QString &common, const QString &individual, int kinds,
    bool replace, bool registerDefault, const TPictureClass *pictureClass)
{
    // With replace, every entry with the same extension, in any case, is removed first, so the new
    // entry is the only match. Without it, duplicates collect and lookups find the earliest one.
    if (replace)
        formats().removeIf([&](const TPictureFormat &f) {
            return f.Extension.compare(extension, Qt::CaseInsensitive) == 0;
        });
    formats().append({ extension, common, individual, kinds, pictureClass, registerDefault });
}

void UnregisterFileFormat(const QString &extension, const TPictureClass *pictureClass)
{
    // An empty extension removes every entry of the class, otherwise only that extension in any
    // case. Entries are matched by class address.
    formats().removeIf([&](const TPictureFormat &f) {
        return f.PictureClass == pictureClass
            && (extension.isEmpty() || f.Extension.compare(extension, Qt::CaseInsensitive) == 0);
    });
}

const QList<TPictureFormat> &PictureFormats()
{
    return formats();
}

const TPictureClass *PictureClassForExtension(const QString &extension)
{
    // A leading dot is dropped, so ".PNG" and "png" find the same entry.
    const QString ext = extension.startsWith(u'.') ? extension.mid(1) : extension;
    for (const TPictureFormat &f : formats())
        if (f.Extension.compare(ext, Qt::CaseInsensitive) == 0)
            return f.PictureClass;
    return nullptr;
}

const TPictureClass *LoaderPictureClass(const QString &extension)
{
    if (const TPictureClass *cls = PictureClassForExtension(extension))
        return cls;
    const QString ext = extension.startsWith(u'.') ? extension.mid(1) : extension;
    // GIF is found even though neither registration list holds it.
    return ext.compare(QLatin1String("gif"), Qt::CaseInsensitive) == 0 ? &GifClass : nullptr;
}

void RegisterPictureFormats()
{
    // Clearing first means that a repeated call does not register every row twice.
    UnregisterPictureFormats();
    struct Row {
        const char *ext;
        const char *common; // UTF-8
        int kinds;
        const TPictureClass *cls;
    };
    // The program's own formats first: only in this list.
    const Row ownRows[] = {
        { "EP", "EP", PkRaster, &TWenBanIOClass },
        { "JC5", "JC5", PkRaster, &TWenBanIOClass },
        { "QS", "QS", PkRaster, &TWenBanIOClass },
        { "OVY", "意匠文件", PkRaster, &TWenBanIOClass },
        { "OVWB", "Windows bitmaps", PkRaster, &TWenBanIOClass },
        { "OVW", "组织文件", PkRaster, &TWenBanIOClass },
        { "GRD", "万国纹版", PkRaster, &TWenBanIOClass },
        { "WB", "浙大纹版", PkRaster, &TWenBanIOClass },
        { "XY", "浙大小样", PkRaster, &TWenBanIOClass },
        { "WV", "浙大组织", PkRaster, &TWenBanIOClass },
        { "UPT", "UPT", PkRaster, &TWenBanIOClass },
        { "DAT", "UPT", PkRaster, &TWenBanIOClass },
        { "P32", "UPT", PkRaster, &TWenBanIOClass },
        { "bmp", "Windows bitmaps", PkRaster, &BitmapClass },
        { "ico", "Windows icons", PkRaster, &IconClass },
        { "wmf", "Windows metafiles", PkVector, &MetafileClass },
        { "emf", "Windows metafiles", PkVector, &EnhancedMetafileClass },
        { "jfif", "JPG images", PkRaster, &JpegClass },
        { "jpg", "JPG images", PkRaster, &JpegClass },
        { "jpe", "JPE images", PkRaster, &JpegClass },
        { "jpeg", "JPEG images", PkRaster, &JpegClass },
    };
    // Own rows go in with replace and registerDefault both false, so their order here is their
    // lookup order.
    for (const Row &r : ownRows)
        RegisterFileFormat(
            QString::fromLatin1(r.ext), QString::fromUtf8(r.common), QString(), r.kinds, false, false, r.cls);
    // The imported formats, also in the imported-format list.
    const Row importedRows[] = {
        { "rle", "Windows bitmaps", PkRaster, &BitmapClass },
        { "dib", "Device independant Windows bitmaps", PkRaster, &BitmapClass },
        { "win", "Truevision images", PkRaster, &TargaClass },
        { "vst", "", PkRaster, &TargaClass },
        { "vda", "", PkRaster, &TargaClass },
        { "tga", "", PkRaster, &TargaClass },
        { "icb", "", PkRaster, &TargaClass },
        { "tiff", "Tagged image file format images", PkRaster | PkMultiImage, &TiffClass },
        { "tif", "PC TIF images", PkRaster | PkMultiImage, &TiffClass },
        { "fax", "GFI fax images", PkRaster | PkMultiImage, &TiffClass },
        { "eps", "Encapsulated Postscript images", PkRaster, &EpsClass },
        { "pcx", "ZSoft Paintbrush images", PkRaster, &PcxClass },
        { "pcc", "", PkRaster, &PcxClass },
        { "scr", "Word 5.x screen capture images", PkRaster, &PcxClass },
        { "rpf", "Alias/Wavefront images", PkRaster, &AliasWavefrontClass },
        { "rla", "", PkRaster, &AliasWavefrontClass },
        { "sgi", "SGI images", PkRaster, &SgiClass },
        { "rgba", "SGI true color images with alpha", PkRaster, &SgiClass },
        { "rgb", "SGI true color images", PkRaster, &SgiClass },
        { "bw", "SGI black/white images", PkRaster, &SgiClass },
        { "psd", "Photoshop images", PkRaster | PkLayered, &PhotoshopClass },
        { "pdd", "", PkRaster | PkLayered, &PhotoshopClass },
        { "ppm", "Portable map images", PkRaster, &PortablePixmapClass },
        { "pgm", "Portable gray map images", PkRaster, &PortablePixmapClass },
        { "pbm", "Portable bitmap images", PkRaster, &PortablePixmapClass },
        { "cel", "Autodesk images", PkRaster, &AutodeskClass },
        { "pic", "Autodesk images", PkRaster, &AutodeskClass },
        { "pcd", "Kodak Photo-CD images", PkRaster, &PhotoCdClass },
        { "cut", "Dr. Halo images", PkRaster, &DrHaloClass },
        { "psp", "Paintshop Pro images", PkRaster | PkLayered | PkMultiImage, &PaintshopProClass },
        { "png", "Portable network graphic images", PkRaster, &PngClass },
    };
    // Imported rows differ from own rows only in registerDefault being true.
    for (const Row &r : importedRows)
        RegisterFileFormat(
            QString::fromLatin1(r.ext), QString::fromUtf8(r.common), QString(), r.kinds, false, true, r.cls);
    // The hook is set only after both lists are registered.
    Hooks().PictureClassLookup = LoaderPictureClass;
}

void UnregisterPictureFormats()
{
    formats().clear();
    Hooks().PictureClassLookup = nullptr;
}

// Fields separated by '|' alternate between a description and its patterns, which are separated by
// ';'.
const QString OpenPictureFilter = QString::fromUtf8(
    "所有支持文件格式|*.BMP;*.JPG;*.PCX;*.PNG;*.PSD;*.TIF;*.ICO;*.EP;*.JC5;*.UPT;*.QS;*.OVY;*.OVW;*.GRD;*.WB;"
    "*.XY;"
    "*.WV;*.UPT;*.DAT;*.P32|Windows Bitmap(*.BMP)|*.BMP|JPG images(*.JPG)|*.JPG|ZSoft Paintbrush "
    "images(*.PCX)|*.PCX|"
    "Portable network graphic images(*.PNG)|*.PNG|Photoshop images(*.PSD)|*.PSD|Windows icons(*.ICO)|*.ICO|"
    "PC TIF images(*.TIF)|*.TIF|EP(*.EP)|*.EP|JC5(*.JC5)|*.JC5|意匠文件(*.OVY)|*.OVY|组织文件(*.OVW)|*.OVW|"
    "UPT(*.UPT)|*.UPT|VBJ(*.DAT)|*.DAT|PEJ(*.P32)|*.P32");

QString OpenPictureFilterShown()
{
    // The descriptions the fixed filter gives in Chinese, and the texts that stand for them.
    const std::pair<const char *, QString> texts[] = {
        { "所有支持文件格式", GetUiString(UiKey::FileTypes::All_Supported) },
        { "意匠文件", GetUiString(UiKey::FileTypes::Pattern) },
        { "组织文件", GetUiString(UiKey::FileTypes::Weave) },
    };
    QStringList fields = OpenPictureFilter.split(u'|');
    // Only the start of a description is replaced, so what follows it, such as "(*.OVW)", stays
    // behind the interface text.
    for (qsizetype i = 0; i < fields.size(); i += 2)
        for (const auto &[chinese, text] : texts)
            if (fields[i].startsWith(QString::fromUtf8(chinese)))
                fields[i] = text + fields[i].mid(QString::fromUtf8(chinese).size());
    return fields.join(u'|');
}

bool IsOpenableDroppedFile(const QString &fileName)
{
    // suffix() is the text after the last dot, so "a.tar.png" tests "png"; a name without a dot
    // returns false at once.
    const QString ext = QFileInfo(fileName).suffix();
    if (ext.isEmpty())
        return false;
    // The pattern parts of the filter are its even-numbered fields (description|patterns|...).
    const QStringList fields = OpenPictureFilter.split(u'|');
    for (qsizetype i = 1; i < fields.size(); i += 2)
        for (const QString &pattern : fields[i].split(u';'))
            if (pattern.startsWith(QLatin1String("*."))
                && pattern.mid(2).compare(ext, Qt::CaseInsensitive) == 0)
                return true;
    return false;
}
