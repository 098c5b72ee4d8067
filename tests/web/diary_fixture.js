// Made-up seasons as tavrin_season() gives them, for the diary's tests:
// 16 circuits, a lap per circuit and kind, most of them empty slots.
"use strict";

const NAMES = ["Phoenix", "Interlagos", "Imola", "Monaco", "Montreal", "Mexico", "Magny-Cours", "Silverstone",
  "Hockenheim", "Hungaroring", "Spa", "Monza", "Estoril", "Barcelona", "Suzuka", "Adelaide"];
const CIRCUITS = NAMES.map((name, i) => ({ number: i + 1, name }));
const LIMITS = { holder: 23, team: 15 };

function emptyLap(i) {
  return { circuit: (i >> 1) + 1, kind: i % 2 ? "R" : "Q", time_ms: null, time: "-:--.---", speed: "---.-",
    holder: "", team: "", date: null, setup: "00,00 00,00,00,00,00,00 A 00R" };
}

// laps: {index: [ms, time text, holder]} over empty slots.
function season(laps) {
  return {
    laps: Array.from({ length: 32 }, (_, i) => {
      if (!laps[i]) return emptyLap(i);
      const [ms, time, holder, more] = laps[i];
      return { ...emptyLap(i), time_ms: ms, time, speed: "101.2", holder, team: "Own Garage", date: "1995/02/11", ...more };
    }),
  };
}

// A run's time on a day of the browser's own time zone.
const day = (y, m, d) => new Date(y, m - 1, d, 20, 15).getTime();

module.exports = { CIRCUITS, LIMITS, season, day };
