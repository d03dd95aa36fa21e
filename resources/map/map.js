// The map page of the player: one marker at the play position, the route of
// the recording as a line, and a note when no map tile can be loaded. The
// program calls setLatLag(lng, lat), ORVDebug(text) and showRoute(points); a
// click on the route is reported on the console as "orv:routeClicked:<index>",
// and "orv:ready" tells the program that the map is set up.
'use strict';

var orvMap = {
  map: null,
  marker: null,
  route: null,
  routePoints: [],
  debugTexts: [],
  tileErrors: 0,
  tileLoads: 0
};

function orvInit() {
  var map = L.map('map', {zoomControl: true, attributionControl: true, worldCopyJump: true});
  map.setView([20, 0], 2);
  var tiles = L.tileLayer('https://tile.openstreetmap.org/{z}/{x}/{y}.png', {
    maxZoom: 19,
    attribution: '&copy; OpenStreetMap contributors'
  });
  var showOffline = function () {
    if (orvMap.tileLoads === 0)
      document.getElementById('offline').classList.add('shown');
  };
  tiles.on('tileerror', function () {
    orvMap.tileErrors++;
    showOffline();
  });
  // Without a network a tile can take long to fail (a name lookup that times
  // out); the note should not wait for it.
  setTimeout(showOffline, 3000);
  tiles.on('tileload', function () {
    orvMap.tileLoads++;
    document.getElementById('offline').classList.remove('shown');
  });
  tiles.addTo(map);
  orvMap.map = map;
  orvMap.marker = L.marker([0, 0], {keyboard: false, interactive: false});
  // The program runs its calls only after this line.
  console.log('orv:ready');
}

// The longitude comes first, as the program passes it.
function setLatLag(lng, lat) {
  var longitude = parseFloat(lng);
  var latitude = parseFloat(lat);
  var marker = orvMap.marker;
  if (!isFinite(latitude) || !isFinite(longitude) || (latitude === 0 && longitude === 0)) {
    // No fix: the recorder writes zeros; hide the marker rather than put it at sea.
    marker.remove();
    return false;
  }
  marker.setLatLng([latitude, longitude]);
  var map = orvMap.map;
  if (!map.hasLayer(marker)) {
    marker.addTo(map);
    if (!orvMap.route)
      map.setView([latitude, longitude], 16, {animate: false});
  }
  if (!map.getBounds().pad(-0.1).contains(marker.getLatLng()))
    map.panTo(marker.getLatLng(), {animate: false});
  return true;
}

function ORVDebug(text) {
  orvMap.debugTexts.push(String(text));
  if (orvMap.debugTexts.length > 100)
    orvMap.debugTexts.shift();
  console.log('ORVDebug: ' + text);
}

// points: [[lat, lng], ...] in signed degrees, one per GPS record.
function showRoute(points) {
  var map = orvMap.map;
  if (orvMap.route) {
    orvMap.route.remove();
    orvMap.route = null;
  }
  orvMap.routePoints = Array.isArray(points) ? points : [];
  if (orvMap.routePoints.length === 0)
    return 0;
  orvMap.route = L.polyline(orvMap.routePoints, {color: '#1565c0', weight: 5, opacity: 0.8});
  orvMap.route.on('click', function (e) {
    var index = orvNearestRoutePoint(e.latlng);
    if (index >= 0)
      console.log('orv:routeClicked:' + index);
  });
  orvMap.route.addTo(map);
  var bounds = orvMap.route.getBounds();
  if (bounds.isValid())
    map.fitBounds(bounds, {padding: [20, 20], maxZoom: 17, animate: false});
  return orvMap.routePoints.length;
}

// The route point nearest to a place, measured on the screen.
function orvNearestRoutePoint(latlng) {
  var map = orvMap.map;
  var target = map.latLngToLayerPoint(latlng);
  var best = -1;
  var bestDistance = Infinity;
  for (var i = 0; i < orvMap.routePoints.length; i++) {
    var d = target.distanceTo(map.latLngToLayerPoint(orvMap.routePoints[i]));
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

document.addEventListener('DOMContentLoaded', orvInit);
