/*
 * Supplies the places at which demo weather is given: a regular grid of sea points, and fixed
 * stations on the coast and at sea. Each request filters by the caller's box, the grid also by the
 * sea mask, and returns new points with an Id, a name and a position. Grid points are named after
 * the nearest sea area centre, stations after their table entry. The Ids of stations come from
 * their place in the tables, so the order of the entries there is part of the result.
 */
#include "demo_points.h"

#include "data/sea_mask.h"

#include <cmath>
#include <limits>

namespace {

// One entry of the three tables below, which serve as coastal stations, stations at sea and
// centres of sea areas. Positions are in decimal degrees, north and east positive, so Ouessant at
// about 5 degrees west has the longitude -5.06.
struct Place {
    // The names are plain ASCII without accents, and none in the tables is longer than 12
    // characters; longer ones are shortened, as in "Civitavecch.". They are read with fromLatin1,
    // which turns each byte into one character, so an accented letter saved as UTF-8 would come
    // out as two wrong ones.
    const char* name;
    double lat;
    double lon;
};

// Coastal weather stations, north of 47 N and in the south, at their positions (to about a
// kilometre).
constexpr Place kCoastalStations[] = {
    // German Bight and the German Baltic coast
    {"Helgoland", 54.18, 7.89},
    {"List Sylt", 55.01, 8.41},
    {"St Peter-Ord", 54.33, 8.60},
    {"Buesum", 54.12, 8.86},
    {"Cuxhaven", 53.87, 8.71},
    {"Norderney", 53.71, 7.15},
    {"Borkum", 53.59, 6.66},
    {"Schleimuende", 54.67, 10.03},
    {"Kiel", 54.38, 10.14},
    {"Fehmarn", 54.53, 11.06},
    {"Travemuende", 53.96, 10.87},
    {"Warnemuende", 54.18, 12.08},
    {"Arkona", 54.68, 13.43},
    {"Greifsw Oie", 54.25, 13.92},
    // Denmark
    {"Skagen", 57.73, 10.63},
    {"Hirtshals", 57.59, 9.96},
    {"Hanstholm", 57.12, 8.60},
    {"Thyboroen", 56.70, 8.22},
    {"Hvide Sande", 56.00, 8.13},
    {"Esbjerg", 55.47, 8.45},
    {"Frederikshvn", 57.44, 10.55},
    {"Anholt", 56.72, 11.51},
    {"Sprogoe", 55.33, 10.97},
    {"Kobenhavn", 55.63, 12.66},
    {"Gedser", 54.57, 11.93},
    {"Hammer Odde", 55.30, 14.78},
    // Sweden and Finland
    {"Falsterbo", 55.38, 12.82},
    {"Vinga", 57.63, 11.60},
    {"Vaderoarna", 58.58, 11.07},
    {"Oland S", 56.20, 16.40},
    {"Visby", 57.66, 18.35},
    {"Landsort", 58.74, 17.87},
    {"Sv Hogarna", 59.44, 19.50},
    {"Holmon", 63.80, 20.87},
    {"Valassaaret", 63.43, 21.07},
    {"Uto", 59.78, 21.37},
    {"Hanko", 59.77, 22.95},
    {"Helsinki", 60.10, 24.98},
    // The eastern and southern Baltic
    {"Tallinn", 59.45, 24.77},
    {"Ristna", 58.92, 22.07},
    {"Riga", 57.06, 24.03},
    {"Liepaja", 56.52, 21.02},
    {"Klaipeda", 55.71, 21.13},
    {"Baltiysk", 54.65, 19.90},
    {"Hel", 54.60, 18.81},
    {"Leba", 54.75, 17.53},
    {"Kolobrzeg", 54.18, 15.58},
    // Norway
    {"Lindesnes", 57.98, 7.05},
    {"Oksoy", 58.07, 8.05},
    {"Faerder", 59.03, 10.53},
    {"Utsira", 59.31, 4.88},
    {"Sola", 58.88, 5.64},
    {"Bergen", 60.38, 5.33},
    {"Alesund", 62.47, 6.15},
    {"Kristiansund", 63.11, 7.73},
    {"Halten", 64.17, 9.41},
    // The Netherlands, Belgium, France
    {"Lauwersoog", 53.41, 6.20},
    {"Terschelling", 53.39, 5.35},
    {"Den Helder", 52.96, 4.76},
    {"IJmuiden", 52.46, 4.56},
    {"Hoek v Holla", 51.98, 4.12},
    {"Vlissingen", 51.44, 3.60},
    {"Oostende", 51.23, 2.92},
    {"Dunkerque", 51.05, 2.34},
    {"Boulogne", 50.73, 1.60},
    {"Dieppe", 49.93, 1.08},
    {"Le Havre", 49.49, 0.11},
    {"Cherbourg", 49.65, -1.62},
    {"Ouessant", 48.47, -5.06},
    {"Brest", 48.38, -4.49},
    // Great Britain, Ireland, the Faeroes
    {"Dover", 51.13, 1.32},
    {"Lowestoft", 52.48, 1.75},
    {"Spurn Point", 53.58, 0.11},
    {"Whitby", 54.49, -0.61},
    {"Tynemouth", 55.02, -1.42},
    {"Leuchars", 56.38, -2.86},
    {"Aberdeen", 57.15, -2.09},
    {"Wick", 58.45, -3.09},
    {"Kirkwall", 58.95, -2.90},
    {"Lerwick", 60.14, -1.18},
    {"Stornoway", 58.21, -6.32},
    {"Tiree", 56.50, -6.88},
    {"Portland", 50.52, -2.45},
    {"Plymouth", 50.35, -4.12},
    {"Scilly", 49.92, -6.30},
    {"Milford Hvn", 51.71, -5.05},
    {"Holyhead", 53.31, -4.63},
    {"Ronaldsway", 54.08, -4.63},
    {"Malin Head", 55.37, -7.34},
    {"Belmullet", 54.23, -10.00},
    {"Valentia", 51.94, -10.24},
    {"Roches Point", 51.79, -8.25},
    {"Torshavn", 62.01, -6.77},
    // Biscay and the Atlantic coasts
    {"Belle Ile", 47.29, -3.22},
    {"La Rochelle", 46.15, -1.15},
    {"Cap Ferret", 44.63, -1.25},
    {"Biarritz", 43.47, -1.53},
    {"Santander", 43.46, -3.82},
    {"Gijon", 43.56, -5.66},
    {"A Coruna", 43.37, -8.40},
    {"Finisterre", 42.88, -9.27},
    {"Vigo", 42.24, -8.72},
    {"Porto", 41.15, -8.62},
    {"Lisboa", 38.70, -9.15},
    {"Sagres", 37.00, -8.95},
    {"Cadiz", 36.53, -6.29},
    {"Tanger", 35.79, -5.81},
    {"Casablanca", 33.61, -7.62},
    {"Funchal", 32.64, -16.91},
    {"Las Palmas", 28.14, -15.42},
    {"Sta Cruz Ten", 28.47, -16.25},
    // The western Mediterranean
    {"Tarifa", 36.01, -5.60},
    {"Gibraltar", 36.14, -5.35},
    {"Malaga", 36.72, -4.42},
    {"Almeria", 36.84, -2.46},
    {"Cartagena", 37.60, -0.98},
    {"Valencia", 39.45, -0.32},
    {"Palma", 39.57, 2.64},
    {"Mahon", 39.89, 4.27},
    {"Barcelona", 41.38, 2.18},
    {"Cap Bear", 42.52, 3.13},
    {"Sete", 43.40, 3.70},
    {"Marseille", 43.30, 5.36},
    {"Toulon", 43.12, 5.93},
    {"Nice", 43.70, 7.27},
    {"Ajaccio", 41.92, 8.74},
    {"Bastia", 42.70, 9.45},
    {"Genova", 44.41, 8.93},
    {"Livorno", 43.55, 10.30},
    {"Civitavecch.", 42.09, 11.79},
    {"Napoli", 40.84, 14.25},
    {"Cagliari", 39.21, 9.11},
    {"Palermo", 38.12, 13.36},
    {"Trapani", 38.02, 12.51},
    {"Messina", 38.19, 15.56},
    {"Malta", 35.90, 14.51},
    {"Lampedusa", 35.50, 12.60},
    {"Tunis", 36.81, 10.30},
    {"Alger", 36.77, 3.06},
    {"Oran", 35.71, -0.64},
    {"Tripoli", 32.90, 13.19},
    // The Adriatic and the eastern Mediterranean
    {"Brindisi", 40.65, 17.95},
    {"Bari", 41.13, 16.87},
    {"Ancona", 43.62, 13.51},
    {"Venezia", 45.42, 12.43},
    {"Trieste", 45.65, 13.76},
    {"Split", 43.51, 16.44},
    {"Dubrovnik", 42.65, 18.09},
    {"Kerkyra", 39.62, 19.92},
    {"Piraeus", 37.94, 23.64},
    {"Thessaloniki", 40.63, 22.94},
    {"Iraklion", 35.34, 25.14},
    {"Rodos", 36.45, 28.22},
    {"Izmir", 38.44, 27.14},
    {"Istanbul", 41.01, 28.98},
    {"Antalya", 36.88, 30.70},
    {"Limassol", 34.67, 33.04},
    {"Beirut", 33.90, 35.52},
    {"Haifa", 32.82, 35.00},
    {"Port Said", 31.26, 32.30},
    {"Alexandria", 31.20, 29.88},
    {"Benghazi", 32.12, 20.06},
    // The Black Sea
    {"Varna", 43.20, 27.92},
    {"Constanta", 44.17, 28.66},
    {"Odesa", 46.49, 30.74},
    {"Sevastopol", 44.62, 33.53},
    {"Sinop", 42.03, 35.15},
    {"Samsun", 41.29, 36.34},
    {"Batumi", 41.65, 41.64},
};

// Light vessels, platforms and buoys that report from the open sea.
constexpr Place kStationsAtSea[] = {
    {"Dt Bucht LV", 54.17, 7.45},  {"Elbe", 54.00, 8.11},         {"FINO1", 54.01, 6.59},
    {"FINO3", 55.20, 7.16},        {"Kiel Lt", 54.50, 10.27},     {"Fehmarnbelt", 54.60, 11.15},
    {"Darss Sill", 54.70, 12.70},  {"FINO2", 55.01, 13.15},       {"Arkona Buoy", 54.88, 13.87},
    {"Ekofisk", 56.54, 3.21},      {"K13", 53.22, 3.22},          {"Europlatform", 52.00, 3.28},
    {"Sandettie LV", 51.10, 1.80}, {"Greenwich LV", 50.40, 0.00}, {"Channel LV", 49.90, -2.90},
    {"Heimdal", 59.57, 2.23},      {"Troll A", 60.64, 3.72},      {"Draugen", 64.35, 7.78},
    {"Bilbao Buoy", 43.64, -3.09}, {"Silleiro", 42.12, -9.43},    {"Gulf Cadiz", 36.48, -6.96},
    {"Cabo Palos", 37.65, -0.33},  {"Dragonera", 39.56, 2.10},    {"Mahon Buoy", 39.72, 4.42},
    {"Lion Buoy", 42.06, 4.64},    {"Azur Buoy", 43.38, 7.83},
};

// Centres of the sea areas; a point takes the name of the nearest. Larger areas have more
// than one centre so that their shape comes out.
constexpr Place kSeaAreas[] = {
    {"SE Iceland", 64.0, -12.0},  {"Faeroes", 62.0, -8.0},       {"Faeroes", 61.0, -5.5},
    {"Bailey", 60.0, -13.5},      {"Fair Isle", 59.3, -3.0},     {"Viking", 59.8, 2.5},
    {"N Utsire", 60.6, 4.2},      {"S Utsire", 59.0, 4.3},       {"Forties", 57.5, 1.0},
    {"Cromarty", 57.8, -2.7},     {"Forth", 56.3, -1.5},         {"Tyne", 55.0, -0.8},
    {"Dogger", 54.8, 2.0},        {"Fisher", 56.8, 5.5},         {"German Bight", 54.3, 7.2},
    {"German Bight", 53.9, 8.2},  {"German Bight", 55.2, 7.6},   {"Humber", 53.6, 1.5},
    {"Thames", 51.9, 2.2},        {"Dover", 51.0, 1.3},          {"Wight", 50.3, -1.0},
    {"Portland", 50.0, -2.8},     {"Plymouth", 49.6, -4.6},      {"Sole", 48.8, -9.0},
    {"Lundy", 51.3, -5.2},        {"Fastnet", 51.0, -8.2},       {"Irish Sea", 53.6, -5.0},
    {"Shannon", 52.5, -12.0},     {"Rockall", 57.0, -13.0},      {"Malin", 55.5, -8.5},
    {"Hebrides", 58.3, -9.0},     {"Norweg. Sea", 63.0, 2.0},    {"Norweg. Sea", 65.2, 4.0},
    {"Stad", 62.2, 4.5},          {"Haltenbanken", 64.4, 8.5},   {"Skagerrak", 58.0, 9.0},
    {"Skagerrak", 58.8, 10.6},    {"Kattegat", 56.8, 11.4},      {"Kattegat", 57.4, 11.1},
    {"Great Belt", 55.4, 10.95},  {"Little Belt", 55.3, 9.8},    {"The Sound", 55.8, 12.75},
    {"Kiel Bight", 54.55, 10.4},  {"Fehmarn Belt", 54.58, 11.2}, {"Luebeck Bay", 54.05, 10.9},
    {"Meckl. Bight", 54.3, 11.6}, {"W Baltic", 54.8, 12.6},      {"Pomer. Bay", 54.2, 14.2},
    {"S Baltic", 55.2, 15.5},     {"S Baltic", 55.4, 17.3},      {"SE Baltic", 55.5, 19.8},
    {"Gdansk Bay", 54.5, 18.9},   {"C Baltic", 57.0, 19.0},      {"C Baltic", 58.2, 18.8},
    {"N Baltic", 59.2, 20.5},     {"Gulf of Riga", 57.6, 23.5},  {"G of Finland", 59.8, 25.0},
    {"G of Finland", 60.0, 27.5}, {"Aland Sea", 60.0, 19.3},     {"Bothnian Sea", 61.5, 19.5},
    {"Bothnian Sea", 62.6, 19.0}, {"Bothnian Bay", 64.5, 22.5},  {"Biscay", 46.5, -4.5},
    {"Biscay", 44.3, -3.0},       {"FitzRoy", 45.0, -11.5},      {"Finisterre", 42.8, -10.0},
    {"Off Porto", 41.0, -10.0},   {"Off Lisbon", 38.7, -10.0},   {"Sao Vicente", 36.9, -9.8},
    {"G of Cadiz", 36.5, -7.5},   {"Madeira", 32.7, -17.0},      {"Madeira", 34.5, -14.5},
    {"Canaries", 28.5, -16.0},    {"Canaries", 29.5, -13.0},     {"Agadir", 30.8, -10.5},
    {"Casablanca", 33.5, -8.5},   {"Gibraltar", 36.0, -5.4},     {"Alboran", 36.0, -3.5},
    {"Palos", 37.5, -0.3},        {"Valencia", 39.2, 0.5},       {"Balearics", 39.5, 3.0},
    {"Menorca", 40.0, 4.6},       {"Algeria", 37.2, 2.5},        {"Algeria", 37.5, 6.5},
    {"Costa Brava", 41.8, 3.4},   {"Gulf of Lion", 42.8, 4.3},   {"Cote d'Azur", 43.3, 7.2},
    {"Ligurian Sea", 43.8, 8.8},  {"W Corsica", 42.0, 8.0},      {"Bonifacio", 41.3, 9.2},
    {"W Sardinia", 40.0, 7.8},    {"Tyrrhenian", 41.5, 10.8},    {"Tyrrhenian", 40.5, 12.0},
    {"Tyrrhenian", 39.5, 13.5},   {"Str. Sicily", 37.0, 11.5},   {"G of Gabes", 34.0, 10.9},
    {"Malta", 35.8, 14.5},        {"W Libya", 33.3, 13.0},       {"G of Sidra", 31.8, 19.0},
    {"Ionian Sea", 38.0, 18.5},   {"Ionian Sea", 36.0, 19.0},    {"Ionian Sea", 37.5, 16.8},
    {"N Adriatic", 44.8, 13.0},   {"C Adriatic", 43.0, 15.0},    {"S Adriatic", 41.8, 17.5},
    {"Otranto", 40.2, 18.9},      {"N Aegean", 40.0, 25.0},      {"C Aegean", 38.0, 25.0},
    {"S Aegean", 36.5, 25.5},     {"Crete", 35.0, 25.0},         {"Rhodes", 36.0, 28.5},
    {"Levantine", 34.0, 30.0},    {"Levantine", 33.0, 33.0},     {"G of Antalya", 36.3, 31.0},
    {"Cyprus", 34.5, 33.0},       {"Nile Delta", 31.8, 31.0},    {"Levant Coast", 32.8, 34.6},
    {"Marmara", 40.7, 28.0},      {"W Black Sea", 43.5, 30.0},   {"N Black Sea", 45.5, 31.5},
    {"E Black Sea", 42.5, 37.5},  {"Sea of Azov", 46.0, 36.5},
};

// At sea with a little room on every side: grid nodes lie on the mask's cell edges, and the
// position read back from a data file may differ in its last bits.
bool SafelyAtSea(const SeaMask& mask, double lat, double lon)
{
    // In degrees, about 11 centimetres from south to north: far more than the rounding of a
    // double, yet far too little to move a point noticeably on a chart.
    constexpr double kRoom = 1e-6;
    // All four corners of a tiny square around the point must be sea. A node at 54.5 N on the edge
    // between two cells is tested at 54.499999 and 54.500001, so it counts as sea only if the
    // cells on both sides are. Testing the node itself would make the answer depend on the cell to
    // which its last bits happen to assign it.
    return mask.IsSea(lat - kRoom, lon - kRoom) && mask.IsSea(lat - kRoom, lon + kRoom) &&
           mask.IsSea(lat + kRoom, lon - kRoom) && mask.IsSea(lat + kRoom, lon + kRoom);
}

QString NumberedId(QChar letter, int number, int digits)
{
    // The number is filled with zeros from the left to the given width: letter K, number 7 and
    // three digits give "K007". The width is a minimum, so a number with more digits is written in
    // full and the Id only grows longer.
    return letter + QStringLiteral("%1").arg(number, digits, 10, QLatin1Char('0'));
}

}  // namespace

std::vector<DemoPoint> SeaGridPoints(const SeaMask& mask, const GeoBox& box, double latSpacing,
                                     double lonSpacing)
{
    std::vector<DemoPoint> points;
    // This counts the steps between rows, not the rows. The small addition saves the last row from
    // rounding: 0.3 / 0.1 comes out just below 3 in doubles and would be cut to 2. When the box is
    // no whole multiple of the spacing, the grid ends before the north edge: 1.0 / 0.3 gives 3
    // steps and a last row at 0.9. The spacing is a divisor and must be greater than zero.
    const int rows = int(std::floor((box.north - box.south) / latSpacing + 1e-9));
    // The same count from west to east. A box whose east is less than its west, as one across the
    // date line would be, gives a negative number, so the inner loop does not run and the result
    // is empty.
    const int columns = int(std::floor((box.east - box.west) / lonSpacing + 1e-9));
    // The comparison includes the last step, so 3 steps give 4 rows and a box that fits the
    // spacing has nodes on both edges. Points come out row by row from the south, and from west to
    // east within a row.
    for (int r = 0; r <= rows; ++r) {
        // Each position is computed from the edge of the box and not from the node before it, so
        // rounding errors do not add up across a large grid.
        const double lat = box.south + r * latSpacing;
        for (int c = 0; c <= columns; ++c) {
            const double lon = box.west + c * lonSpacing;
            // Nodes on land are dropped before the name is looked up, which spares them the search
            // through all the sea areas.
            if (!SafelyAtSea(mask, lat, lon))
                continue;
            DemoPoint p;
            // The number is taken before the point is added, so the first is D00001 and the kept
            // points are numbered without gaps. It depends on the box, the spacing and the mask:
            // unlike a station's Id, the same position can have another Id in another grid.
            p.id = NumberedId(u'D', int(points.size()) + 1, 5);
            p.name = SeaAreaName(lat, lon);
            p.lat = lat;
            p.lon = lon;
            points.push_back(p);
        }
    }
    return points;
}

std::vector<DemoPoint> CoastalStations(const GeoBox& box)
{
    std::vector<DemoPoint> stations;
    int number = 0;
    for (const Place& place : kCoastalStations) {
        // Counting comes before the box test, so skipped stations use up their numbers too: St
        // Peter-Ord, third in the table, is K003 even when the two before it lie outside the box.
        // A place inserted in the middle of the table shifts the Ids of all that follow; one added
        // at the end changes none.
        ++number;  // by the place in the table, so that a station keeps its Id in every box
        if (box.Contains(place.lat, place.lon))
            stations.push_back({NumberedId(u'K', number, 3), QString::fromLatin1(place.name),
                                place.lat, place.lon, Surface::Land});
    }
    return stations;
}

std::vector<DemoPoint> ObservingStations(const GeoBox& box)
{
    // The coastal stations come first, in their table's order, followed by those at sea. Callers
    // that want land stations only use CoastalStations directly.
    std::vector<DemoPoint> stations = CoastalStations(box);
    // The stations at sea have a count and a letter of their own, so they cannot clash with the
    // coastal Ids, and a longer coastal table does not renumber them: Elbe, second in its table,
    // is S002 in every box.
    int number = 0;
    for (const Place& place : kStationsAtSea) {
        ++number;
        // Only the box is tested here, not the sea mask: the table itself vouches that these
        // places are at sea, and they are marked as Surface::Sea on its word.
        if (box.Contains(place.lat, place.lon))
            stations.push_back({NumberedId(u'S', number, 3), QString::fromLatin1(place.name),
                                place.lat, place.lon, Surface::Sea});
    }
    return stations;
}

QString SeaAreaName(double lat, double lon)
{
    // Some area is always chosen, however far away its centre is, because there is no limit on the
    // distance; a point well inland would get a name too. The table must not be empty and the
    // coordinates must be finite numbers, as otherwise no centre would ever be taken.
    const Place* nearest = nullptr;
    double best = std::numeric_limits<double>::max();
    for (const Place& area : kSeaAreas) {
        const double dy = lat - area.lat;
        // Degrees of longitude shrink towards the poles, so their difference is scaled by the
        // cosine of the mean latitude. Near 60 N the factor is about 0.5: a centre 1.5 degrees to
        // the east counts as 0.75 and beats one a full degree to the north. The longitude must be
        // counted as in the table, with west negative; 355 instead of -5 would seem to lie on the
        // far side of the globe.
        const double dx = (lon - area.lon) * std::cos(0.5 * (lat + area.lat) * M_PI / 180.0);
        // The squared distance is enough, since it is only compared and the root would not change
        // the order.
        const double d = dx * dx + dy * dy;
        // On a tie the earlier entry of the table stays, so the result does not vary between runs.
        // Areas with several centres need no special treatment, as only the name of the winning
        // one is returned.
        if (d < best) {
            best = d;
            nearest = &area;
        }
    }
    return QString::fromLatin1(nearest->name);
}
